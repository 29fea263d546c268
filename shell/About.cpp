#include "shell/About.h"

#include "platform/toolkit/application.h"

namespace zekra {

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox()
{
    setWindowTitle(QString::fromUtf8("ﾊﾞｰｼﾞｮﾝ情報"));
    setFixedClientSize(368, 204);
    // Centred on the screen when shown.
    move((toolkit::screenWidth() - width()) / 2, 0);
}

}  // namespace zekra
