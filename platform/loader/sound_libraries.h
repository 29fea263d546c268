#pragma once
// SDL, SDL_mixer and FluidSynth, opened on first use (see shared_library.h)
// rather than linked: each is a table of pointers typed after the library's
// own declarations, loaded once by whichever thread first asks, and null
// when the library or one of its functions is missing: the game then runs
// silent, without controllers.

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <optional>
#include <string>

namespace zekra::loader {

inline constexpr const char* sdlSoname = "libSDL2-2.0.so.0";
inline constexpr const char* mixerSoname = "libSDL2_mixer-2.0.so.0";
inline constexpr const char* synthSoname = "libfluidsynth.so.3";

#define ZEKRA_SDL_FUNCTIONS(X)       \
    X(SDL_GetError)                  \
    X(SDL_SetHint)                   \
    X(SDL_SetHintWithPriority)       \
    X(SDL_InitSubSystem)             \
    X(SDL_QuitSubSystem)             \
    X(SDL_WasInit)                   \
    X(SDL_Quit)                      \
    X(SDL_TLSCleanup)                \
    X(SDL_realloc)                   \
    X(SDL_RWFromConstMem)            \
    X(SDL_MixAudioFormat)            \
    X(SDL_PumpEvents)                \
    X(SDL_PeepEvents)                \
    X(SDL_GameControllerOpen)        \
    X(SDL_GameControllerClose)       \
    X(SDL_GameControllerGetJoystick) \
    X(SDL_JoystickInstanceID)

#define ZEKRA_MIXER_FUNCTIONS(X) \
    X(Mix_OpenAudio)             \
    X(Mix_CloseAudio)            \
    X(Mix_Quit)                  \
    X(Mix_AllocateChannels)      \
    X(Mix_HookMusic)             \
    X(Mix_HaltChannel)           \
    X(Mix_Volume)                \
    X(Mix_LoadWAV_RW)            \
    X(Mix_FreeChunk)             \
    X(Mix_PlayChannel)

#define ZEKRA_SYNTH_FUNCTIONS(X)    \
    X(fluid_set_log_function)       \
    X(new_fluid_settings)           \
    X(delete_fluid_settings)        \
    X(fluid_settings_setnum)        \
    X(fluid_settings_setint)        \
    X(new_fluid_synth)              \
    X(delete_fluid_synth)           \
    X(fluid_synth_sfload)           \
    X(fluid_synth_system_reset)     \
    X(fluid_synth_noteon)           \
    X(fluid_synth_noteoff)          \
    X(fluid_synth_key_pressure)     \
    X(fluid_synth_cc)               \
    X(fluid_synth_program_change)   \
    X(fluid_synth_channel_pressure) \
    X(fluid_synth_pitch_bend)       \
    X(fluid_synth_all_sounds_off)   \
    X(fluid_synth_write_float)      \
    X(fluid_synth_get_active_voice_count)

#define ZEKRA_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;

struct SdlFunctions {
    ZEKRA_SDL_FUNCTIONS(ZEKRA_FUNCTION_POINTER)
};

struct MixerFunctions {
    ZEKRA_MIXER_FUNCTIONS(ZEKRA_FUNCTION_POINTER)
};

struct SynthFunctions {
    ZEKRA_SYNTH_FUNCTIONS(ZEKRA_FUNCTION_POINTER)
    // FluidSynth's OpenMP, when it was built with it; may stay null.
    void (*omp_set_num_threads)(int) = nullptr;
};

#undef ZEKRA_FUNCTION_POINTER

// What loading gave: the functions, or nothing and why.
template <class Functions>
struct Loaded {
    std::optional<Functions> functions;
    std::string why;

    const Functions* get() const { return functions ? &*functions : nullptr; }
};

// Loaded on the first call, from then on the same answer. The mixer comes
// with SDL: it is there only when both are.
const Loaded<SdlFunctions>& sdlLibrary();
const Loaded<MixerFunctions>& mixerLibrary();
const Loaded<SynthFunctions>& synthLibrary();

// The tables alone, null when missing.
inline const SdlFunctions* sdl()
{
    return sdlLibrary().get();
}
inline const MixerFunctions* mixer()
{
    return mixerLibrary().get();
}
inline const SynthFunctions* synth()
{
    return synthLibrary().get();
}

// The same loading from a library of another name, for a look at what a
// missing or wrong library gives.
Loaded<SdlFunctions> loadSdl(const char* soname);
Loaded<MixerFunctions> loadMixer(const char* soname);
Loaded<SynthFunctions> loadSynth(const char* soname);

}  // namespace zekra::loader
