/*
 * Titles and places a fixed-size dialog; `haik` starts out null.
 */
#include "shell/Unit7.h"

namespace zekra {

Thaik* haik = nullptr;

Thaik::Thaik()
{
    setWindowTitle(QString::fromUtf8("背景"));
    setFixedClientSize(174, 129);
    move(296, 191);
}

}  // namespace zekra
