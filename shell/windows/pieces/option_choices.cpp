#include "shell/windows/pieces/option_choices.h"

#include <QRadioButton>

#include "shell/windows/Unit5.h"
#include "shell/windows/Unit6.h"
#include "shell/windows/Unit7.h"
#include "world/settings.h"

namespace zekra {

namespace {

// The difficulty dialog knows three: anything else is NORMAL.
std::int32_t difficultyOf(std::int32_t powerInterval)
{
    return powerInterval == 2500 || powerInterval == 400 ? powerInterval : 1500;
}

}  // namespace

OptionChoices optionChoices()
{
    // Before the dialogs are made nothing but they can have changed the
    // settings, challenge mode included: the settings are the choices.
    OptionChoices chosen{settings.powerInterval, settings.fullSprites, settings.background};
    if (nani != nullptr) {
        chosen.powerInterval = nani->RadioButton1->isChecked() ? 2500 : nani->RadioButton3->isChecked() ? 400 : 1500;
    }
    if (spr != nullptr) {
        chosen.fullSprites = !spr->RadioButton2->isChecked();
    }
    if (haik != nullptr) {
        chosen.background = !haik->RadioButton2->isChecked();
    }
    return chosen;
}

void chooseOptions(const OptionChoices& choices)
{
    const std::int32_t difficulty = difficultyOf(choices.powerInterval);
    if (nani != nullptr) {
        QRadioButton* chosen = difficulty == 2500  ? nani->RadioButton1
                               : difficulty == 400 ? nani->RadioButton3
                                                   : nani->RadioButton2;
        chosen->setChecked(true);
    } else {
        settings.powerInterval = difficulty;
    }
    if (spr != nullptr) {
        (choices.fullSprites ? spr->RadioButton1 : spr->RadioButton2)->setChecked(true);
    } else {
        settings.fullSprites = choices.fullSprites;
    }
    if (haik != nullptr) {
        (choices.background ? haik->RadioButton1 : haik->RadioButton2)->setChecked(true);
    } else if (!choices.background || !settings.challenge) {
        settings.background = choices.background;  // as the dialog's buttons do
    }
}

void showOptionsInForce()
{
    chooseOptions({settings.powerInterval, settings.fullSprites, settings.background});
}

}  // namespace zekra
