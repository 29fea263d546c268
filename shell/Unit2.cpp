/*
 * Builds a dialog of fixed client size; `helpf` starts null.
 */
#include "shell/Unit2.h"

namespace zekra {

Thelpf* helpf = nullptr;

Thelpf::Thelpf()
{
    setWindowTitle(QString::fromUtf8("ＺＥＫＲＡﾍﾙﾌﾟ"));
    setFixedClientSize(380, 201);
    move(215, 348);
}

}  // namespace zekra
