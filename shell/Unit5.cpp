/*
 * Gives a dialog its title, fixed client size and place.
 */
#include "shell/Unit5.h"

namespace zekra {

Tnani* nani = nullptr;

Tnani::Tnani()
{
    setWindowTitle(QString::fromUtf8("難易度設定"));
    setFixedClientSize(246, 205);
    move(255, 182);
}

}  // namespace zekra
