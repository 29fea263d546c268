#include "platform/media/simple_sound.h"

#include "platform/media/audio_device.h"

#include <SDL_mixer.h>

namespace zekra::media {

namespace {

// The chunk on the effect channel; freed once it has been cut off.
Mix_Chunk* sounding = nullptr;

}  // namespace

bool sndPlaySound(const char* file, unsigned)
{
    if (!ensureAudioDevice()) {
        return false;
    }
    Mix_HaltChannel(effectChannel);
    if (sounding != nullptr) {
        Mix_FreeChunk(sounding);
        sounding = nullptr;
    }
    if (file == nullptr) {
        return false;
    }
    sounding = Mix_LoadWAV(file);
    if (sounding == nullptr) {
        return false;
    }
    return Mix_PlayChannel(effectChannel, sounding, 0) == effectChannel;
}

}  // namespace zekra::media
