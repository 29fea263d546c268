#pragma once
// The difficulty dialog.

#include "platform/toolkit/form.h"

namespace zekra {

class Tnani : public toolkit::Form {
public:
    Tnani();
};

extern Tnani* nani;

}  // namespace zekra
