#include "shell/Unit4.h"

#include "audio/sound_effects.h"
#include "shell/alt_keys.h"
#include "shell/dialog_controls.h"

namespace zekra {

Tentry* entry = nullptr;

Tentry::Tentry()
{
    setWindowTitle(tr("名前の入力"));
    setFixedClientSize(269, 210);
    move(243, 152);
    setFont(dialog::gothic(15));

    Label1 = new QLabel(tr("ＢＥＳＴ５に入りました"), this);
    Label1->setGeometry(60, 20, 164, 19);
    Label2 = new QLabel(tr("名前を入力してください。"), this);
    Label2->setGeometry(50, 60, 194, 19);

    // No length limit: the name is cut to 15 Shift-JIS bytes when stored.
    // A plain line edit takes input-method composition for Japanese.
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(60, 110, 151, 20);
    keepAltOutOfText(*Edit1);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(100, 160, 71, 31);
    Button1->setAutoDefault(false);  // Enter in the edit box does not close the dialog
    Button1->setDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    setTabOrder(Edit1, Button1);
    Edit1->setFocus();
}

void Tentry::Button1Click()
{
    setModalResult(toolkit::mrOk);
}

std::string Tentry::askName()
{
    Edit1->setText(QString());
    playWave("cong.wav");
    Edit1->setFocus();
    showModal();  // the result does not matter: the close box keeps the name too
    return Edit1->text().toStdString();
}

}  // namespace zekra
