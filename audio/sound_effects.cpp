#include "audio/sound_effects.h"

#include "world/effects.h"

namespace zekra {

void playWave(const char*) {}

void playEffects()
{
    if (const char* file = chooseEffect()) {
        playWave(file);
    }
}

}  // namespace zekra
