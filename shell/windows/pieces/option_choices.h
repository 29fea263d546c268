#pragma once
// The choices of the difficulty, sprite and background dialogs: the buttons
// selected in them, or, while a dialog is not made yet, the choice it will
// show once made (its designed one, or the one chosen since).

#include <cstdint>

namespace zekra {

struct OptionChoices {
    std::int32_t powerInterval = 1500;  // 2500 HARD, 1500 NORMAL, 400 EASY
    bool fullSprites = true;
    bool background = true;  // the background dialog's choice
};

OptionChoices optionChoices();

// Selects the choices as the player would: in a dialog that is made, its
// button, whose effect follows; for one not made yet, the effect at once,
// and the dialog shows the choice once made.
void chooseOptions(const OptionChoices& choices);

// New windows: the dialogs to come will show their designed choices.
void forgetOptionChoices();
// The dialogs, just made, show the choices made before them. Their effects
// are not run again: they were put in force when chosen, and a recorded
// game being watched sets the settings of its own meanwhile.
void showChosenOptions();

}  // namespace zekra
