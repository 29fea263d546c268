/*
 * Builds a fixed-size version dialog once, in the constructor, and gives OK the keyboard at each
 * showing. The main window's menu shows it modally through the global pointer, after running its
 * dialog maker. OK and Escape carry the same result, so a caller cannot tell them apart.
 */
#include "shell/windows/About.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "shell/windows/pieces/dialog_art.h"
#include "shell/windows/pieces/dialog_controls.h"

namespace zekra {

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox()
{
    using namespace dialog;
    setWindowTitle(tr("ﾊﾞｰｼﾞｮﾝ情報"));
    setFont(gothic(15));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setFixedClientSize(368, 204);
    setScreenCentred(true);

    // Rectangles are left, top, width, height inside the parent: the panel ends at y 141 (10 +
    // 131), clear of the button at 149.
    Panel1 = place<QFrame>(this, "Panel1", {10, 10, 346, 131});
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ProgramIcon = place<QLabel>(Panel1, "ProgramIcon", {0, 2, 153, 87});
    // Stretches the picture to the label's 153 by 87, whatever its own size.
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(aboutPixmap());
    // Difference 25: 17 high, not 15, for the descenders of the English text.
    ProductName = label(Panel1, "ProductName", {156, 20, 162, 17}, tr("ＺＥＫＲＡ 挑戦モード付き "));
    // Difference 25: 80 wide, not 73, so that "Version 1.3" shows whole.
    Version = label(Panel1, "Version", {172, 57, 80, 15}, "Version 1.3");
    Label1 = label(Panel1, "Label1", {10, 98, 180, 18}, tr("弾をよけて、撃ちまくれ！"));
    Comments = label(Panel1, "Comments", {10, 128, 6, 18}, "");
    Comments->setWordWrap(true);

    OKButton = place<QPushButton>(this, "OKButton", {148, 149, 80, 41});
    OKButton->setText(QStringLiteral("OK"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { setModalResult(toolkit::mrOk); });
    setEscapeResult(toolkit::mrOk);  // Difference 39
}

void TAboutBox::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    OKButton->setFocus(Qt::OtherFocusReason);
}

}  // namespace zekra
