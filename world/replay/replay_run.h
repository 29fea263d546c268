#pragma once
// Runs the world's phases of the play frames of a replay, without window,
// waits or sound.

#include <cstdio>

#include "world/replay/replay_file.h"

namespace zekra::replay {

// Resets the world with the script's seed, runs its frames (ending early
// when the last life is lost) and writes the trace to out.
void runReplay(const ReplayScript& script, std::FILE* out);

}  // namespace zekra::replay
