/*
 * Fills the tables of function pointers for the three sound libraries and keeps one result of each
 * for the whole run. A table is handed out only when its required names were all found, so callers
 * test one pointer and not each function. The shared getters end the calling thread's loading
 * holds first, then a function-local static loads once while other threads wait.
 */
#include "platform/loader/sound_libraries.h"

#include "platform/loader/shared_library.h"

namespace zekra::loader {

namespace {

// Each list entry becomes one more && term, so binding stops at the first missing name and why
// keeps the reason for that one.
#define ZEKRA_BIND(name) &&library.bind(f.name, #name, why)

bool bindAll(const SharedLibrary& library, SdlFunctions& f, std::string& why)
{
    return true ZEKRA_SDL_FUNCTIONS(ZEKRA_BIND);
}

bool bindAll(const SharedLibrary& library, MixerFunctions& f, std::string& why)
{
    return true ZEKRA_MIXER_FUNCTIONS(ZEKRA_BIND);
}

bool bindAll(const SharedLibrary& library, SynthFunctions& f, std::string& why)
{
    if (!(true ZEKRA_SYNTH_FUNCTIONS(ZEKRA_BIND))) {
        return false;
    }
    // Found through FluidSynth's own dependencies, so that the program
    // needs no OpenMP of its own; a FluidSynth without it has none.
    std::string none;
    library.bind(f.omp_set_num_threads, "omp_set_num_threads", none);
    return true;
}

#undef ZEKRA_BIND

template <class Functions>
Loaded<Functions> load(const char* soname)
{
    Loaded<Functions> loaded;
    // SharedLibrary does not close its handle when it goes out of scope, so the bound pointers
    // stay valid after the return.
    const SharedLibrary library = SharedLibrary::open(soname, loaded.why);
    Functions functions;
    if (library && bindAll(library, functions, loaded.why)) {
        loaded.functions = functions;
    }
    return loaded;
}

}  // namespace

Loaded<SdlFunctions> loadSdl(const char* soname)
{
    return load<SdlFunctions>(soname);
}

Loaded<MixerFunctions> loadMixer(const char* soname)
{
    return load<MixerFunctions>(soname);
}

Loaded<SynthFunctions> loadSynth(const char* soname)
{
    return load<SynthFunctions>(soname);
}

const Loaded<SdlFunctions>& sdlLibrary()
{
    // Before the wait for whichever thread is loading it.
    needLibrariesNow();
    static const Loaded<SdlFunctions> loaded = loadSdl(sdlSoname);
    return loaded;
}

const Loaded<MixerFunctions>& mixerLibrary()
{
    needLibrariesNow();
    // SDL comes first: without it the mixer library is not tried, and SDL's reason is passed on as
    // the mixer's.
    static const Loaded<MixerFunctions> loaded = [] {
        if (!sdl()) {
            return Loaded<MixerFunctions>{std::nullopt, sdlLibrary().why};
        }
        return loadMixer(mixerSoname);
    }();
    return loaded;
}

const Loaded<SynthFunctions>& synthLibrary()
{
    needLibrariesNow();
    static const Loaded<SynthFunctions> loaded = loadSynth(synthSoname);
    return loaded;
}

}  // namespace zekra::loader
