#pragma once
// The settings printed whole in a test's message.

#include <ostream>

#include "world/settings.h"

namespace zekra {

inline void PrintTo(const GameSettings& s, std::ostream* os)
{
    *os << "{powerInterval " << s.powerInterval << ", fullSprites " << s.fullSprites << ", background "
        << s.background << ", frameInterval " << s.frameInterval << ", challenge " << s.challenge
        << ", musicVolume " << s.musicVolume << ", effectsVolume " << s.effectsVolume << "}";
}

}  // namespace zekra
