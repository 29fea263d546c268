/*
 * Keeps three option choices in two places: the radio buttons of each dialog that exists, and one
 * static record for those that don't. chooseOptions() writes to whichever applies, and
 * optionChoices() reads the same way. showChosenOptions() copies the record into the buttons and
 * needs all three dialogs to exist. forgetOptionChoices() resets the record for the next set of
 * dialogs.
 */
#include "shell/windows/pieces/option_choices.h"

#include <QRadioButton>
#include <QSignalBlocker>

#include "shell/windows/Unit5.h"
#include "shell/windows/Unit6.h"
#include "shell/windows/Unit7.h"
#include "world/settings.h"

namespace zekra {

namespace {

// What the dialogs not made yet are to show.
OptionChoices& chosenAhead()
{
    static OptionChoices choices;
    return choices;
}

// The difficulty dialog knows three: anything else is NORMAL.
std::int32_t difficultyOf(std::int32_t powerInterval)
{
    // 1000, say, becomes 1500, so chooseOptions() passes on only 2500, 1500 or 400.
    return powerInterval == 2500 || powerInterval == 400 ? powerInterval : 1500;
}

QRadioButton* difficultyButton(std::int32_t difficulty)
{
    return difficulty == 2500 ? nani->RadioButton1 : difficulty == 400 ? nani->RadioButton3 : nani->RadioButton2;
}

QRadioButton* spritesButton(bool fullSprites)
{
    return fullSprites ? spr->RadioButton1 : spr->RadioButton2;
}

QRadioButton* backgroundButton(bool background)
{
    return background ? haik->RadioButton1 : haik->RadioButton2;
}

}  // namespace

OptionChoices optionChoices()
{
    OptionChoices chosen = chosenAhead();
    if (nani != nullptr) {
        chosen.powerInterval = nani->RadioButton1->isChecked() ? 2500 : nani->RadioButton3->isChecked() ? 400 : 1500;
    }
    if (spr != nullptr) {
        // With neither button selected this reads as true, the same as the default.
        chosen.fullSprites = !spr->RadioButton2->isChecked();
    }
    if (haik != nullptr) {
        chosen.background = !haik->RadioButton2->isChecked();
    }
    return chosen;
}

void chooseOptions(const OptionChoices& choices)
{
    OptionChoices& ahead = chosenAhead();
    const std::int32_t difficulty = difficultyOf(choices.powerInterval);
    if (nani != nullptr) {
        // Qt signals only a change, so choosing the button already selected runs no action again.
        difficultyButton(difficulty)->setChecked(true);
    } else {
        ahead.powerInterval = difficulty;
        settings.powerInterval = difficulty;
    }
    if (spr != nullptr) {
        spritesButton(choices.fullSprites)->setChecked(true);
    } else {
        ahead.fullSprites = choices.fullSprites;
        settings.fullSprites = choices.fullSprites;
    }
    if (haik != nullptr) {
        backgroundButton(choices.background)->setChecked(true);
    } else {
        ahead.background = choices.background;
        chooseBackground(choices.background);
    }
}

void forgetOptionChoices()
{
    // The record is static and outlives the windows; settings already in force are left alone.
    chosenAhead() = OptionChoices{};
}

void showChosenOptions()
{
    const OptionChoices& ahead = chosenAhead();
    for (QRadioButton* button : {difficultyButton(ahead.powerInterval), spritesButton(ahead.fullSprites),
                                 backgroundButton(ahead.background)}) {
        // Silences just the newly selected button; the one losing the selection still signals
        // false, which dialog::radio() ignores.
        const QSignalBlocker quiet(button);
        button->setChecked(true);
    }
}

}  // namespace zekra
