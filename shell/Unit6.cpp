/*
 * Builds a dialog sized by `setOuterSize`, not by client area.
 */
#include "shell/Unit6.h"

namespace zekra {

Tspr* spr = nullptr;

Tspr::Tspr()
{
    setWindowTitle(QString::fromUtf8("スプライト"));
    setOuterSize(240, 137);
    move(290, 116);
}

}  // namespace zekra
