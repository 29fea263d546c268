#include "platform/media/audio_device.h"

#include "platform/media/music_stream.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zekra::media {

namespace {

// The effect files peak at -1 dBFS; played 10.5 dB lower they peak about
// 9.5 dB above the music's RMS (-21 dBFS), and even on the music's highest
// peak (-4.4 dBFS) the sum stays under -1 dBFS, with no limiter.
constexpr double effectsDesignGain = 0.30;

std::atomic<float> effectsGain{1.0f};
std::atomic<bool> opened{false};

void applyEffectsVolume()
{
    const double volume = effectsDesignGain * effectsGain.load() * MIX_MAX_VOLUME;
    Mix_Volume(effectChannel, static_cast<int>(std::lround(volume)));
}

bool openMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(effectChannel + 1);
    Mix_HookMusic(music::mix, nullptr);
    return true;
}

void closeMixer()
{
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

bool openOnce()
{
    // SDL must leave SIGINT and SIGTERM to the application.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    bool ok = openMixer();
    if (!ok) {
        std::fprintf(stderr, "zekra: no audio device (%s); running silent\n", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ok = openMixer();
    }
    if (ok) {
        std::atexit(closeMixer);
        opened = true;
        applyEffectsVolume();
    }
    return ok;
}

}  // namespace

bool ensureAudioDevice()
{
    static const bool ok = openOnce();
    return ok;
}

void releaseThreadAudioState()
{
    SDL_TLSCleanup();
}

void setEffectsGain(float gain)
{
    effectsGain = std::clamp(gain, 0.0f, 1.0f);
    if (opened) {
        applyEffectsVolume();
    }
}

}  // namespace zekra::media
