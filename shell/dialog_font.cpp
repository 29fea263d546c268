/*
 * Builds the dialogs' font, sized in pixels rather than points.
 */
#include "shell/dialog_font.h"

namespace zekra {

QFont dialogFont()
{
    QFont font(QString::fromUtf8("ＭＳ Ｐゴシック"));
    font.setPixelSize(15);
    return font;
}

}  // namespace zekra
