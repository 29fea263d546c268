#pragma once
// The choices of the difficulty, sprite and background dialogs: the buttons
// selected in them, or, while a dialog is not made yet, the setting in force,
// which the dialog shows once it is made.

#include <cstdint>

namespace zekra {

struct OptionChoices {
    std::int32_t powerInterval = 1500;  // 2500 HARD, 1500 NORMAL, 400 EASY
    bool fullSprites = true;
    bool background = true;  // the background dialog's choice
};

OptionChoices optionChoices();

// Selects the choices as the player would: in a dialog that is made, its
// button (whose effect follows); for one not made yet, the effect at once.
void chooseOptions(const OptionChoices& choices);

// The dialogs, just made, show the settings in force as their choices.
void showOptionsInForce();

}  // namespace zekra
