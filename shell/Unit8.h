#pragma once
// The challenge mode dialog.

#include "platform/toolkit/form.h"

namespace zekra {

class TForm8 : public toolkit::Form {
public:
    TForm8();
};

extern TForm8* Form8;

}  // namespace zekra
