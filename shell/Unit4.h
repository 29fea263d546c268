#pragma once
// The name entry after a high score.

#include "platform/toolkit/form.h"

namespace zekra {

class Tentry : public toolkit::Form {
public:
    Tentry();
};

extern Tentry* entry;

}  // namespace zekra
