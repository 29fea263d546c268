#include "shell/windows/Unit6.h"

#include <QGroupBox>

#include "shell/windows/pieces/dialog_controls.h"
#include "world/settings.h"

namespace zekra {

Tspr* spr = nullptr;

Tspr::Tspr()
{
    using namespace dialog;
    design(*this,
           {.caption = tr("スプライト"), .fontHeight = 12, .outerSize = {240, 137}, .framePosition = {290, 116}});

    GroupBox1 = place<QGroupBox>(this, "GroupBox1", {8, 8, 113, 81});
    GroupBox1->setTitle(tr("設定"));
    // The caption sits on the frame's top line, leaving the designed room
    // below it for the radio buttons.
    GroupBox1->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0 2px; }"));
    RadioButton1 =
        radio(GroupBox1, "RadioButton1", {16, 16, 113, 17}, tr("完全"), true, [] { settings.fullSprites = true; });
    RadioButton2 =
        radio(GroupBox1, "RadioButton2", {16, 48, 113, 17}, tr("簡易"), false, [] { settings.fullSprites = false; });
    // A style sheet makes the box and its buttons fall back to the
    // application's face; give them the dialog's again.
    for (QWidget* w :
         {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(RadioButton1), static_cast<QWidget*>(RadioButton2)}) {
        w->setFont(font());
    }
    Button1 = okButton(*this, this, "Button1", {136, 40, 57, 25}, toolkit::mrCancel);
}

}  // namespace zekra
