#include "shell/Unit3.h"

#include "shell/dialog_controls.h"

namespace zekra {

THIGHSC* HIGHSC = nullptr;

namespace {

QLabel* makeLabel(QWidget* parent, int left, int top)
{
    auto* label = new QLabel(parent);
    // Names come from the file: never let one be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    THIGHSC::setLabelText(label, QString());
    return label;
}

}  // namespace

THIGHSC::THIGHSC()
{
    setWindowTitle(QString::fromUtf8("SCORE BEST5"));
    setFixedClientSize(326, 336);
    move(237, 170);
    setFont(dialog::gothic(15));

    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9, &Label10};
    for (int place = 0; place < 5; ++place) {
        const int top = 40 + 50 * place;
        *labels[2 * place] = makeLabel(this, 60, top);
        *labels[2 * place + 1] = makeLabel(this, 210, top);
    }

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(120, 290, 94, 31);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void THIGHSC::Button1Click()
{
    setModalResult(toolkit::mrOk);
}

void THIGHSC::setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->resize(label->sizeHint().width(), 19);
}

}  // namespace zekra
