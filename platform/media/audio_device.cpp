#include "platform/media/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zekra::media {

namespace {

// General MIDI soundfonts as Debian installs them, best first.
constexpr std::array soundFontPaths{
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

void chooseSoundFont()
{
    // A soundfont the user names in SDL_SOUNDFONTS wins.
    if (const char* own = std::getenv("SDL_SOUNDFONTS"); own != nullptr && *own != '\0') {
        return;
    }
    for (const char* path : soundFontPaths) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            Mix_SetSoundFonts(path);
            return;
        }
    }
    std::fputs("zekra: no General MIDI soundfont found (install timgm6mb-soundfont); "
               "the music will be silent\n",
               stderr);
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
    return true;
}

void closeMixer()
{
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

bool openOnce()
{
    // SDL must leave SIGINT and SIGTERM to the application.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    chooseSoundFont();
    Mix_Init(MIX_INIT_MID);
    bool opened = openMixer();
    if (!opened) {
        std::fprintf(stderr, "zekra: no audio device (%s); running silent\n", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = openMixer();
    }
    if (opened) {
        std::atexit(closeMixer);
    }
    return opened;
}

}  // namespace

bool ensureAudioDevice()
{
    static const bool opened = openOnce();
    return opened;
}

}  // namespace zekra::media
