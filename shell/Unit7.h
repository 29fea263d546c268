#pragma once
// The background dialog.

#include "platform/toolkit/form.h"

namespace zekra {

class Thaik : public toolkit::Form {
public:
    Thaik();
};

extern Thaik* haik;

}  // namespace zekra
