#pragma once
// The BEST 5 table.

#include "platform/toolkit/form.h"

namespace zekra {

class THIGHSC : public toolkit::Form {
public:
    THIGHSC();
};

extern THIGHSC* HIGHSC;

}  // namespace zekra
