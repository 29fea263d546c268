/*
 * Builds the background dialog, whose two radio buttons pass their choice to chooseBackground,
 * which writes the shared setting.
 */
#include "shell/windows/Unit7.h"

#include <QGroupBox>

#include "shell/windows/pieces/dialog_controls.h"
#include "world/settings.h"

namespace zekra {

Thaik* haik = nullptr;

Thaik::Thaik()
{
    using namespace dialog;
    design(*this, {.caption = tr("背景"), .fontHeight = 15, .clientSize = {174, 129}, .framePosition = {296, 191}});

    Button1 = okButton(*this, this, "Button1", {56, 96, 75, 25}, toolkit::mrOk);
    GroupBox1 = place<QGroupBox>(this, "GroupBox1", {40, 8, 105, 81});
    RadioButton1 = radio(GroupBox1, "RadioButton1", {8, 24, 65, 17}, tr("有り"), true, [] { chooseBackground(true); });
    RadioButton2 =
        radio(GroupBox1, "RadioButton2", {8, 48, 73, 17}, tr("無し"), false, [] { chooseBackground(false); });
}

void chooseBackground(bool shown)
{
    // Switching off goes through in either mode. With shown and challenge both true nothing is
    // written, so the setting keeps its earlier value.
    if (!shown || !settings.challenge) {
        settings.background = shown;
    }
}

}  // namespace zekra
