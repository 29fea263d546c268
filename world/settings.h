#pragma once
// The five game settings. They are fields of the main window in the
// player's eyes (the option dialogs change them); they live here so that the
// world and the renderer can read them without knowing the window.

#include <cstdint>

namespace zekra {

struct GameSettings {
    std::int32_t powerInterval = 1500;  // frames between power-up drops
    bool fullSprites = true;            // masked sprite drawing
    bool background = true;             // star field on
    std::int32_t frameInterval = 20;    // least milliseconds per play frame
    bool challenge = false;             // challenge mode
    // Program settings beside the game's: the loudness of the music and of
    // the effects, 0 to 100.
    int musicVolume = 100;
    int effectsVolume = 100;
    // The program's scale from the next start, 1 to 6 (this run's was fixed
    // as it started).
    int nextStartScale = 1;

    bool operator==(const GameSettings&) const = default;
};

extern GameSettings settings;

}  // namespace zekra
