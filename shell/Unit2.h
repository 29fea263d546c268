#pragma once
// The help dialog with the controls.

#include "platform/toolkit/form.h"

namespace zekra {

class Thelpf : public toolkit::Form {
public:
    Thelpf();
};

extern Thelpf* helpf;

}  // namespace zekra
