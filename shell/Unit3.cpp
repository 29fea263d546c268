#include "shell/Unit3.h"

namespace zekra {

THIGHSC* HIGHSC = nullptr;

THIGHSC::THIGHSC()
{
    setWindowTitle(QString::fromUtf8("SCORE BEST5"));
    setFixedClientSize(326, 336);
    move(237, 170);
}

}  // namespace zekra
