#pragma once
// The sprite mode dialog.

#include "platform/toolkit/form.h"

namespace zekra {

class Tspr : public toolkit::Form {
public:
    Tspr();
};

extern Tspr* spr;

}  // namespace zekra
