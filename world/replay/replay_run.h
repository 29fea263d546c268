#pragma once
// Runs the world's phases of the play frames of a replay, without window,
// waits or sound.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>

#include "world/replay/replay_file.h"

namespace zekra::replay {

// What a play frame leaves for the trace besides the world itself.
struct WorldFrame {
    const char* effect = nullptr;  // the file playEffects would play, or nullptr
    bool gameOver = false;         // lives fell below 0 (and now read 0)
};

// Called in every play frame where the window draws: after the world has
// moved and before the frame's effect. It is given the frame's number.
using DrawStep = std::function<void(std::int32_t frame)>;

// One play frame of the world (play_frame.h), noting the effect it asks
// for and whether the game ended; `draw`, when given, runs where the window
// draws.
WorldFrame playWorldFrame(const DrawStep& draw = {});

// How a run is watched besides its trace.
struct ReplayWatch {
    DrawStep draw;  // every frame's drawing
    // Every frame's end: its number and what it left besides the world.
    std::function<void(std::int32_t frame, const WorldFrame& result)> ended;
    std::int32_t lastFrame = std::numeric_limits<std::int32_t>::max();  // no frame after this one
};

// Resets the world with the script's seed and settings, runs its frames
// (ending early when the last life is lost) and writes the trace to out
// (none when out is null). Returns the number of the last frame played (0
// for none).
std::int32_t runReplay(const ReplayScript& script, std::FILE* out, const ReplayWatch& watch = {});

}  // namespace zekra::replay
