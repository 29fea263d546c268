#include "platform/media/audio_device.h"

#include "platform/loader/shared_library.h"
#include "platform/loader/sound_libraries.h"
#include "platform/media/music_stream.h"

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

// Only called once the device is open, so with both libraries loaded.
void applyEffectsVolume()
{
    const double volume = effectsDesignGain * effectsGain.load() * MIX_MAX_VOLUME;
    loader::mixer()->Mix_Volume(effectChannel, static_cast<int>(std::lround(volume)));
}

bool openMixer(const loader::SdlFunctions& sdl, const loader::MixerFunctions& mix)
{
    if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (mix.Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix.Mix_AllocateChannels(effectChannel + 1);
    mix.Mix_HookMusic(music::mix, nullptr);
    return true;
}

void closeMixer()
{
    const loader::MixerFunctions& mix = *loader::mixer();
    mix.Mix_HookMusic(nullptr, nullptr);
    mix.Mix_HaltChannel(-1);
    mix.Mix_CloseAudio();
    mix.Mix_Quit();
    loader::sdl()->SDL_Quit();
}

bool openOnce()
{
    const loader::SdlFunctions* sdl = loader::sdl();
    const loader::MixerFunctions* mix = loader::mixer();
    if (sdl == nullptr || mix == nullptr) {
        std::fprintf(stderr, "zekra: no sound library (%s); running silent\n", loader::mixerLibrary().why.c_str());
        return false;
    }
    // SDL must leave SIGINT and SIGTERM to the application.
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    bool ok = openMixer(*sdl, *mix);
    if (!ok) {
        std::fprintf(stderr, "zekra: no audio device (%s); running silent\n", sdl->SDL_GetError());
        sdl->SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ok = openMixer(*sdl, *mix);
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
    // Another thread may be opening it, waiting for the libraries.
    loader::needLibrariesNow();
    static const bool ok = openOnce();
    return ok;
}

void releaseThreadAudioState()
{
    // Only a thread that has used SDL asks, so this loads nothing.
    if (const loader::SdlFunctions* sdl = loader::sdl()) {
        sdl->SDL_TLSCleanup();
    }
}

void setEffectsGain(float gain)
{
    effectsGain = std::clamp(gain, 0.0f, 1.0f);
    if (opened) {
        applyEffectsVolume();
    }
}

}  // namespace zekra::media
