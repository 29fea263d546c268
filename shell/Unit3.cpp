#include "shell/Unit3.h"

#include "shell/dialog_controls.h"

namespace zekra {

THIGHSC* HIGHSC = nullptr;

namespace {

// A label of the table, 19 pixels high, sized to its text once filled.
QLabel* tableLabel(QWidget* parent, const char* name, int left, int top)
{
    auto* label = dialog::place<QLabel>(parent, name, {left, top, 0, 19});
    // Names come from the file: never let one be read as markup.
    label->setTextFormat(Qt::PlainText);
    THIGHSC::setLabelText(label, QString());
    return label;
}

}  // namespace

THIGHSC::THIGHSC()
{
    using namespace dialog;
    setWindowTitle(QString::fromUtf8("SCORE BEST5"));
    setFont(gothic(15));
    // Difference 25: 441 wide, not 326, so that a name of the 15 widest bytes
    // shows whole from its designed place at x 210.
    setFixedClientSize(441, 336);
    setFramePosition(237, 170);

    static const char* const names[] = {"Label1", "Label2", "Label3", "Label4", "Label5",
                                        "Label6", "Label7", "Label8", "Label9", "Label10"};
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9, &Label10};
    for (int place = 0; place < 5; ++place) {
        const int top = 40 + 50 * place;
        *labels[2 * place] = tableLabel(this, names[2 * place], 60, top);
        *labels[2 * place + 1] = tableLabel(this, names[2 * place + 1], 210, top);
    }

    Button1 = okButton(*this, this, "Button1", {120, 290, 94, 31}, toolkit::mrOk);
    // The table's only control holds the focus, and Enter presses it.
    Button1->setAutoDefault(true);
}

void THIGHSC::setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->resize(label->sizeHint().width(), 19);
}

}  // namespace zekra
