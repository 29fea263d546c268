#include "audio/sound_effects.h"

#include "platform/media/simple_sound.h"
#include "world/effects.h"

namespace zekra {

void playWave(const char* name)
{
    static_cast<void>(media::sndPlaySound(name, media::SND_ASYNC));
}

void playEffects()
{
    if (const char* file = chooseEffect()) {
        playWave(file);
    }
}

}  // namespace zekra
