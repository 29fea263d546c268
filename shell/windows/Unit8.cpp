#include "shell/windows/Unit8.h"

#include "shell/windows/pieces/dialog_controls.h"
#include "world/settings.h"

namespace zekra {

TForm8* Form8 = nullptr;

TForm8::TForm8()
{
    using namespace dialog;
    design(*this, {.caption = tr("挑戦！"), .fontHeight = 17, .outerSize = {315, 166}, .framePosition = {249, 275}});

    // Difference 25: 19 high, not 17, for the descenders of the English text.
    Label1 = label(this, "Label1", {24, 8, 222, 19}, tr("マシンパワーに挑戦しますか？"));
    RadioButton1 = radio(this, "RadioButton1", {72, 40, 113, 17}, tr("する"), false, [] {
        settings.challenge = true;
        settings.frameInterval = 0;
        settings.background = false;  // the stars would only slow the frames down
    });
    // Leaving challenge mode does not bring the stars back: that is the
    // background dialog's choice.
    RadioButton2 = radio(this, "RadioButton2", {72, 80, 113, 17}, tr("やめとく"), true, [] {
        settings.challenge = false;
        settings.frameInterval = 20;
    });
    Button1 = okButton(*this, this, "Button1", {216, 56, 75, 25}, toolkit::mrIgnore);
}

}  // namespace zekra
