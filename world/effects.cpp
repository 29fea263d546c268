#include "world/effects.h"

#include "world/world_state.h"

namespace zekra {

const char* chooseEffect()
{
    // The 48 dying frames after the death frame are silent; the death frame
    // itself (timer 49 by then) is not.
    const std::uint8_t t = objects[0].timer;
    if (t > 0 && t < 49) {
        soundFlags = 0;
    }
    const char* effect = nullptr;
    if ((soundFlags & soundDeath) != 0) {
        effect = "sini.wav";
    } else if ((soundFlags & soundHit) != 0) {
        effect = "ohyeah.wav";
    } else if ((soundFlags & soundKill) != 0) {
        effect = "au.wav";
    }
    soundFlags = 0;  // requests never carry over
    return effect;
}

}  // namespace zekra
