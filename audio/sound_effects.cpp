#include "audio/sound_effects.h"

#include <initializer_list>

#include "platform/media/simple_sound.h"
#include "world/effects.h"

namespace zekra {

void playWave(const char* name)
{
    static_cast<void>(media::sndPlaySound(name, media::SND_ASYNC));
}

void prepareEffects()
{
    for (const char* name : {"sini.wav", "ohyeah.wav", "au.wav", "cong.wav", "over.wav"}) {
        media::prepareSound(name);
    }
}

void playEffects()
{
    if (const char* file = chooseEffect()) {
        playWave(file);
    }
}

}  // namespace zekra
