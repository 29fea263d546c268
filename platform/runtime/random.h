#pragma once
// The game's single pseudo-random generator: the classic linear congruential
// run-time generator, so that a run from a given state is reproducible.

#include <cstdint>

#include "platform/runtime/real.h"

namespace zekra {

// The generator's state. Tests and the replay tool set it directly.
extern std::uint32_t randSeed;

// Seeds the state from the time of day.
void randomize();

// An integer in 0 .. n - 1 (0 when n <= 0).
std::int32_t randomInt(std::int32_t n);

// A real in [0, 1), in extended precision.
Real randomReal();

}  // namespace zekra
