#include "shell/windows/Unit4.h"

#include "audio/sound_effects.h"
#include "shell/input/alt_keys.h"
#include "shell/input/fresh_keys.h"
#include "shell/windows/pieces/dialog_controls.h"

namespace zekra {

Tentry* entry = nullptr;

Tentry::Tentry()
{
    using namespace dialog;
    design(*this,
           {.caption = tr("名前の入力"), .fontHeight = 15, .clientSize = {269, 210}, .framePosition = {243, 152}});

    Label1 = label(this, "Label1", {60, 20, 164, 19}, tr("ＢＥＳＴ５に入りました"));
    Label2 = label(this, "Label2", {50, 60, 194, 19}, tr("名前を入力してください。"));
    // No length limit: the name is cut to 15 Shift-JIS bytes when stored.
    // A plain line edit takes input-method composition for Japanese.
    Edit1 = place<QLineEdit>(this, "Edit1", {60, 110, 151, 20});
    keepAltOutOfText(*Edit1);
    // Not the default button: Enter presses it from nowhere else.
    Button1 = okButton(*this, this, "Button1", {100, 160, 71, 31}, toolkit::mrOk);
    setEscapeResult(toolkit::mrNone);  // the name is asked for: Escape does nothing
    // Difference 22: Enter in the name field confirms it, exactly as OK.
    connect(Edit1, &QLineEdit::returnPressed, Button1, &QPushButton::click);

    // Difference 23: a key held since before the dialog opened types nothing.
    freshKeys_ = new FreshKeysOnly(this);
    freshKeys_->watch(Edit1);

    setTabOrder(Edit1, Button1);
    Edit1->setFocus();
}

std::string Tentry::askName()
{
    Edit1->setText(QString());
    playWave("cong.wav");
    Edit1->setFocus();
    freshKeys_->reset();
    showModal();  // the result does not matter: the close box keeps the name too
    return Edit1->text().toStdString();
}

}  // namespace zekra
