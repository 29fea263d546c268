#pragma once
// Runs the world's phases of the play frames of a replay, without window,
// waits or sound.

#include <cstdio>

#include "world/replay/replay_file.h"

namespace zekra::replay {

// What a play frame leaves for the trace besides the world itself.
struct WorldFrame {
    const char* effect = nullptr;  // the file playEffects would play, or nullptr
    bool gameOver = false;         // lives fell below 0 (and now read 0)
};

// One play frame of the world (play_frame.h), noting the effect it asks
// for and whether the game ended.
WorldFrame playWorldFrame();

// Resets the world with the script's seed, runs its frames (ending early
// when the last life is lost) and writes the trace to out.
void runReplay(const ReplayScript& script, std::FILE* out);

}  // namespace zekra::replay
