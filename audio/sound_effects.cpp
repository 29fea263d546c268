/*
 * Plays at most one WAV per frame, the one chooseEffect() names, and passes the preparing of the
 * five files on to the media layer.
 */
#include "audio/sound_effects.h"

#include "platform/media/simple_sound.h"
#include "world/effects.h"

namespace zekra {

void playWave(const char* name)
{
    static_cast<void>(media::sndPlaySound(name, media::SND_ASYNC));
}

void prepareEffects()
{
    media::prepareSounds({"sini.wav", "ohyeah.wav", "au.wav", "cong.wav", "over.wav"});
}

void finishEffects()
{
    media::finishPreparingSounds();
}

void playEffects()
{
    if (const char* file = chooseEffect()) {
        playWave(file);
    }
}

}  // namespace zekra
