// The sound libraries opened by name: the real ones give the very functions
// the linker would have bound, a missing or wrong one gives nothing and
// says why, and a hold keeps other threads' loading back until released.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/loader/shared_library.h"
#include "platform/loader/sound_libraries.h"

namespace zekra::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* missingSoname = "libzekra-no-such-library.so.0";

template <class Function>
void* address(Function function)
{
    return reinterpret_cast<void*>(function);
}

bool waitFor(const std::function<bool()>& done, std::chrono::seconds longest = 10s)
{
    const auto until = Clock::now() + longest;
    while (!done()) {
        if (Clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(SoundLibraries, TheRealOnesGiveTheFunctionsTheLinkerBinds)
{
    // This program links SDL and SDL_mixer itself: opened by name, they are
    // the same libraries, and every pointer is the linked function.
    const loader::SdlFunctions* sdl = loader::sdl();
    ASSERT_NE(sdl, nullptr) << loader::sdlLibrary().why;
#define ZEKRA_SAME(name) EXPECT_EQ(address(sdl->name), address(&::name)) << #name;
    ZEKRA_SDL_FUNCTIONS(ZEKRA_SAME)
#undef ZEKRA_SAME
    const loader::MixerFunctions* mixer = loader::mixer();
    ASSERT_NE(mixer, nullptr) << loader::mixerLibrary().why;
#define ZEKRA_SAME(name) EXPECT_EQ(address(mixer->name), address(&::name)) << #name;
    ZEKRA_MIXER_FUNCTIONS(ZEKRA_SAME)
#undef ZEKRA_SAME
    // FluidSynth is not linked here: it works as opened.
    const loader::SynthFunctions* fluid = loader::synth();
    ASSERT_NE(fluid, nullptr) << loader::synthLibrary().why;
    fluid_settings_t* settings = fluid->new_fluid_settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(fluid->fluid_settings_setint(settings, "synth.polyphony", 64), FLUID_OK);
    fluid->delete_fluid_settings(settings);
    // Debian's FluidSynth brings its OpenMP, found without linking it.
    EXPECT_NE(fluid->omp_set_num_threads, nullptr);
}

struct WrongLibrary {
    const char* what;
    std::function<std::string()> load;  // why it gave nothing, or "loaded"
    const char* named;                  // what the reason names
};

template <class Loaded>
std::string outcome(const Loaded& loaded)
{
    return loaded.get() != nullptr ? std::string("loaded") : loaded.why;
}

TEST(SoundLibraries, AMissingOrWrongLibraryGivesNothingAndSaysWhy)
{
    const WrongLibrary cases[] = {
        {"SDL missing", [] { return outcome(loader::loadSdl(missingSoname)); }, missingSoname},
        {"the mixer missing", [] { return outcome(loader::loadMixer(missingSoname)); }, missingSoname},
        {"FluidSynth missing", [] { return outcome(loader::loadSynth(missingSoname)); }, missingSoname},
        {"a library without the mixer", [] { return outcome(loader::loadMixer("libz.so.1")); }, "Mix_OpenAudio"},
        {"SDL in FluidSynth's place", [] { return outcome(loader::loadSynth(loader::sdlSoname)); },
         "fluid_set_log_function"},
    };
    for (const WrongLibrary& c : cases) {
        const std::string why = c.load();
        EXPECT_NE(why, "loaded") << c.what;
        EXPECT_NE(why.find(c.named), std::string::npos) << c.what << ": " << why;
    }
}

// Opens a library that is not there, on a thread of its own.
class Opener {
public:
    Opener()
        : thread_([this] {
              std::string why;
              loader::SharedLibrary::open(missingSoname, why);
              done_ = true;
          })
    {
    }
    ~Opener() { thread_.join(); }
    bool done() const { return done_; }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

TEST(LoadingHold, KeepsOtherThreadsWaitingUntilReleased)
{
    loader::LoadingHold hold(60s);
    Opener other;
    // The span of the look: long enough for an unheld open many times over.
    std::this_thread::sleep_for(200ms);
    const bool openedWhileHeld = other.done();
    hold.release();
    EXPECT_FALSE(openedWhileHeld);
    EXPECT_TRUE(waitFor([&] { return other.done(); })) << "still waiting after the release";
}

TEST(LoadingHold, TheHoldingThreadLoadsAtOnce)
{
    const loader::LoadingHold hold(60s);
    const auto start = Clock::now();
    std::string why;
    EXPECT_FALSE(loader::SharedLibrary::open(missingSoname, why));
    EXPECT_LT(Clock::now() - start, 10s);
    EXPECT_NE(why.find(missingSoname), std::string::npos) << why;
}

// The holder about to wait for another thread's loading lets it load.
TEST(LoadingHold, EndsWhenTheHoldingThreadNeedsTheLibraries)
{
    loader::LoadingHold hold(60s);
    Opener other;
    loader::needLibrariesNow();
    const bool opened = waitFor([&] { return other.done(); });
    hold.release();
    EXPECT_TRUE(opened);
}

// Another thread needing them changes nothing.
TEST(LoadingHold, HoldsWhenAnotherThreadNeedsTheLibraries)
{
    loader::LoadingHold hold(60s);
    Opener other;
    std::thread([] { loader::needLibrariesNow(); }).join();
    std::this_thread::sleep_for(200ms);  // the span of the look
    const bool openedWhileHeld = other.done();
    hold.release();
    EXPECT_FALSE(openedWhileHeld);
}

TEST(LoadingHold, HoldsNoLongerThanItsLongest)
{
    loader::LoadingHold hold(300ms);
    const auto start = Clock::now();
    Opener other;
    const bool opened = waitFor([&] { return other.done(); });
    const auto waited = Clock::now() - start;
    hold.release();
    EXPECT_TRUE(opened) << "still held past its longest";
    EXPECT_GE(waited, 250ms);
}

}  // namespace
}  // namespace zekra::test
