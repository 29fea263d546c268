/*
 * Builds the difficulty form, whose three radio buttons each carry a callback that writes one
 * power-up interval to the shared settings, so OK has nothing to copy.
 */
#include "shell/windows/Unit5.h"

#include <QGroupBox>

#include "shell/windows/pieces/dialog_controls.h"
#include "world/settings.h"

namespace zekra {

Tnani* nani = nullptr;

Tnani::Tnani()
{
    using namespace dialog;
    design(*this,
           {.caption = tr("難易度設定"), .fontHeight = 15, .clientSize = {246, 205}, .framePosition = {255, 182}});

    // The box is the radio buttons' parent: their positions count from its corner, and Qt keeps
    // one sibling checked at a time.
    GroupBox1 = place<QGroupBox>(this, "GroupBox1", {20, 10, 201, 131});
    RadioButton1 =
        radio(GroupBox1, "RadioButton1", {20, 20, 141, 21}, "      HARD", false, [] { settings.powerInterval = 2500; });
    RadioButton2 =
        radio(GroupBox1, "RadioButton2", {20, 50, 141, 21}, "    NORMAL", true, [] { settings.powerInterval = 1500; });
    RadioButton3 =
        radio(GroupBox1, "RadioButton3", {20, 80, 141, 21}, "       EASY", false, [] { settings.powerInterval = 400; });
    Button1 = okButton(*this, this, "Button1", {80, 160, 81, 31}, toolkit::mrOk);
}

}  // namespace zekra
