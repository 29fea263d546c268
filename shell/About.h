#pragma once
// The about dialog.

#include "platform/toolkit/form.h"

namespace zekra {

class TAboutBox : public toolkit::Form {
public:
    TAboutBox();
};

extern TAboutBox* AboutBox;

}  // namespace zekra
