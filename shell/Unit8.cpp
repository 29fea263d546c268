/*
 * Builds a dialog sized by `setOuterSize`; `Form8` starts out null.
 */
#include "shell/Unit8.h"

namespace zekra {

TForm8* Form8 = nullptr;

TForm8::TForm8()
{
    setWindowTitle(QString::fromUtf8("挑戦！"));
    setOuterSize(315, 166);
    move(249, 275);
}

}  // namespace zekra
