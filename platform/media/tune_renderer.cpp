#include "platform/media/tune_renderer.h"

#include "platform/loader/sound_libraries.h"
#include "platform/media/audio_device.h"
#include "platform/media/media_file.h"
#include "platform/media/midi_file.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace zekra::media {

namespace {

// General MIDI soundfonts as Debian installs them, best first.
constexpr std::array soundFontPaths{
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

// The music's level in the mix: our tune sits near -21 dBFS RMS and peaks
// at -4.4 dBFS, leaving room above it for an effect (see the effects' gain
// in audio_device.cpp).
constexpr double musicGain = 0.47;
constexpr int blockFrames = 1024;
// After the last event, the notes and the reverb ring out for at most this.
constexpr int tailSeconds = 4;
// Enough to start playing at once; the rest is rendered in the background,
// at a lower priority and a quarter of a core at most, still about twelve
// times faster than it plays.
constexpr std::uint32_t urgentFrames = 5 * sampleRate;
constexpr auto workSlice = std::chrono::milliseconds(20);
constexpr int restPerWork = 3;
constexpr std::uint32_t longestFrames = std::uint32_t{longestTuneSeconds} * sampleRate;
// Difference 56: the work is bounded by the tune's length. A busy tune
// sends a few hundred events a second; past this many the tune is given
// up before any is rendered.
constexpr std::size_t mostEventsPerSecond = 3000;
// And a tune whose rendering costs more processor time than this (a
// second to start, then this much per second of tune) is given up where
// it stands: ours costs about a fiftieth of it.
constexpr auto startBudget = std::chrono::seconds(1);
constexpr auto budgetPerSecond = std::chrono::milliseconds(250);
// Events sent between two looks at whether the tune is still wanted.
constexpr int eventsPerLook = 256;

std::string soundFontPath()
{
    // A soundfont the user names in SDL_SOUNDFONTS (the first of a list) wins.
    if (const char* own = std::getenv("SDL_SOUNDFONTS"); own != nullptr && *own != '\0') {
        const std::string list(own);
        return list.substr(0, list.find_first_of(":;"));
    }
    for (const char* path : soundFontPaths) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            return path;
        }
    }
    return {};
}

void quietLog(int, const char*, void*) {}

struct Synth {
    const loader::SynthFunctions& fluid;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;

    explicit Synth(const loader::SynthFunctions& functions) : fluid(functions) {}
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;
    ~Synth()
    {
        if (synth != nullptr) {
            fluid.delete_fluid_synth(synth);
        }
        if (settings != nullptr) {
            fluid.delete_fluid_settings(settings);
        }
    }

    bool load()
    {
        // Warnings about a tune's odd events are no concern of the player's.
        fluid.fluid_set_log_function(FLUID_WARN, quietLog, nullptr);
        fluid.fluid_set_log_function(FLUID_INFO, quietLog, nullptr);
        fluid.fluid_set_log_function(FLUID_DBG, quietLog, nullptr);
        settings = fluid.new_fluid_settings();
        if (settings == nullptr) {
            return false;
        }
        fluid.fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
        fluid.fluid_settings_setnum(settings, "synth.gain", musicGain);
        fluid.fluid_settings_setint(settings, "synth.polyphony", 128);
        fluid.fluid_settings_setint(settings, "synth.reverb.active", 1);
        // Our tune sends nothing to the chorus; it would cost for nothing.
        fluid.fluid_settings_setint(settings, "synth.chorus.active", 0);
        fluid.fluid_settings_setint(settings, "synth.cpu-cores", 1);
        // Only this thread touches the synthesiser.
        fluid.fluid_settings_setint(settings, "synth.threadsafe-api", 0);
        // Locking the samples in memory may be refused, and buys nothing here.
        fluid.fluid_settings_setint(settings, "synth.lock-memory", 0);
        synth = fluid.new_fluid_synth(settings);
        if (synth == nullptr) {
            return false;
        }
        const std::string path = soundFontPath();
        if (path.empty() || fluid.fluid_synth_sfload(synth, path.c_str(), 1) == FLUID_FAILED) {
            std::fputs(
                "zekra: no General MIDI soundfont found (install timgm6mb-soundfont); "
                "the music will be silent\n",
                stderr);
            return false;
        }
        return true;
    }
};

void send(const Synth& s, const MidiEvent& e)
{
    const loader::SynthFunctions& fluid = s.fluid;
    fluid_synth_t* const synth = s.synth;
    const int channel = e.status & 0x0f;
    switch (e.status & 0xf0) {
    case 0x80: fluid.fluid_synth_noteoff(synth, channel, e.data1); break;
    case 0x90:
        if (e.data2 == 0) {
            fluid.fluid_synth_noteoff(synth, channel, e.data1);
        } else {
            fluid.fluid_synth_noteon(synth, channel, e.data1, e.data2);
        }
        break;
    case 0xa0: fluid.fluid_synth_key_pressure(synth, channel, e.data1, e.data2); break;
    case 0xb0: fluid.fluid_synth_cc(synth, channel, e.data1, e.data2); break;
    case 0xc0: fluid.fluid_synth_program_change(synth, channel, e.data1); break;
    case 0xd0: fluid.fluid_synth_channel_pressure(synth, channel, e.data1); break;
    case 0xe0: fluid.fluid_synth_pitch_bend(synth, channel, e.data1 | (e.data2 << 7)); break;
    default: break;
    }
}

std::int16_t toSample(float value)
{
    const float scaled = std::nearbyint(value * 32767.0f);
    return static_cast<std::int16_t>(std::clamp(scaled, -32767.0f, 32767.0f));
}

}  // namespace

class TuneRenderer {
public:
    TuneRenderer() : thread_([this] { run(); }) {}
    TuneRenderer(const TuneRenderer&) = delete;
    TuneRenderer& operator=(const TuneRenderer&) = delete;

    ~TuneRenderer()
    {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
            quitting_.store(true, std::memory_order_relaxed);
            for (auto& tune : queue_) {
                tune->cancel();
            }
        }
        wake_.notify_one();
        thread_.join();
    }

    void add(std::shared_ptr<RenderedTune> tune)
    {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(tune));
        }
        wake_.notify_one();
    }

private:
    void run()
    {
        pthread_setname_np(pthread_self(), "zekra-synth");  // as tools show it
        renderQueued();
        // SDL keeps state for every thread that calls it; this one is not
        // SDL's own, so SDL would never free it.
        releaseThreadAudioState();
    }

    void renderQueued()
    {
        for (;;) {
            std::shared_ptr<RenderedTune> tune;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
                if (quit_) {
                    return;
                }
                tune = std::move(queue_.front());
                queue_.pop_front();
            }
            const bool whole = !tune->cancelled_.load(std::memory_order_relaxed) && render(*tune);
            tune->finished_.store(true, std::memory_order_release);
            // A tune rendered whole needs no synthesiser any more: its
            // soundfont's memory goes back until another tune is opened.
            if (whole && idle()) {
                synth_.reset();
                // The allocator keeps the pages freed below pieces it still
                // hands out (the soundfont's 4 MB in this thread's pool):
                // give them back rather than hold them all game.
                malloc_trim(0);
            }
        }
    }

    bool idle()
    {
        std::lock_guard lock(mutex_);
        return queue_.empty();
    }

    bool cancelled(const RenderedTune& tune) const
    {
        return tune.cancelled_.load(std::memory_order_relaxed) || quitting_.load(std::memory_order_relaxed);
    }

    // Where the rendering of one tune stands.
    struct Pass {
        RenderedTune& tune;
        const MidiTune& midi;
        std::uint32_t capacity = 0;
        std::uint32_t done = 0;
        std::vector<MidiEvent>::const_iterator next{};
        bool quiet = false;
        bool background = false;
        std::chrono::nanoseconds started{};
        std::chrono::nanoseconds sliceStart{};
    };

    // The synthesiser with its soundfont, made once; nothing without one.
    const Synth* readySynth()
    {
        if (!synth_ && !noSynth_) {
            const loader::SynthFunctions* fluid = synthFunctions();
            if (fluid != nullptr) {
                synth_.emplace(*fluid);
            }
            if (!synth_ || !synth_->load()) {
                synth_.reset();
                noSynth_ = true;  // said once; the music stays silent
            }
        }
        return synth_ ? &*synth_ : nullptr;
    }

    // Loaded on this thread, which alone uses it.
    static const loader::SynthFunctions* synthFunctions()
    {
        static const loader::SynthFunctions* const fluid = [] {
            const loader::SynthFunctions* functions = loader::synth();
            if (functions == nullptr) {
                std::fprintf(stderr, "zekra: no MIDI synthesiser (%s); the music will be silent\n",
                             loader::synthLibrary().why.c_str());
            } else if (functions->omp_set_num_threads != nullptr) {
                // The soundfont loader would otherwise spread over every
                // core with OpenMP threads that spin while they wait.
                functions->omp_set_num_threads(1);
            }
            return functions;
        }();
        return fluid;
    }

    // True when the tune was rendered to its end.
    bool render(RenderedTune& tune)
    {
        setNice(0);
        // Opening a sound server's connection takes milliseconds; here they
        // keep nobody waiting. Without the sound libraries nobody hears it.
        if (!ensureAudioDevice()) {
            return false;
        }
        const Synth* const synth = readySynth();
        if (synth == nullptr) {
            return false;
        }
        const auto midi = parseMidi(tune.file_, sampleRate, longestFrames);
        if (!midi) {
            return false;
        }
        if (const std::size_t busiest = busiestSecond(*midi, sampleRate); busiest > mostEventsPerSecond) {
            sayRefused(tune.name_, std::to_string(busiest) + " events in one second of it, more than " +
                                       std::to_string(mostEventsPerSecond) + " would cost too much to render");
            return false;
        }
        synth->fluid.fluid_synth_system_reset(synth->synth);
        Pass pass{tune, *midi};
        pass.capacity = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(std::uint64_t{midi->endFrame} + tailSeconds * sampleRate, longestFrames));
        tune.pcm_.reset(new std::int16_t[std::size_t{pass.capacity} * 2]);
        pass.next = midi->events.begin();
        pass.started = threadCpu();
        while (pass.done < pass.capacity && !cancelled(tune) && sendDue(*synth, pass)) {
            const bool silent = writeBlock(*synth, pass);
            pace(pass);
            if (overBudget(pass) || diedAway(*synth, pass, silent)) {
                break;
            }
        }
        synth->fluid.fluid_synth_all_sounds_off(synth->synth, -1);
        return !cancelled(tune);
    }

    // Sends the events due by now; false when the tune is no longer wanted.
    bool sendDue(const Synth& synth, Pass& pass) const
    {
        const auto end = pass.midi.events.end();
        for (int sent = 0; pass.next != end && pass.next->frame <= pass.done; ++sent) {
            if (sent % eventsPerLook == eventsPerLook - 1 && cancelled(pass.tune)) {
                return false;
            }
            send(synth, *pass.next++);
        }
        return true;
    }

    // Renders up to the next event or a block; true when it was all silence.
    bool writeBlock(const Synth& synth, Pass& pass)
    {
        std::uint32_t until = std::min(pass.done + blockFrames, pass.capacity);
        if (pass.next != pass.midi.events.end()) {
            until = std::min(until, std::max(pass.next->frame, pass.done + 1));
        }
        const int count = static_cast<int>(until - pass.done);
        synth.fluid.fluid_synth_write_float(synth.synth, count, left_.data(), 0, 1, right_.data(), 0, 1);
        std::int16_t* out = pass.tune.pcm_.get() + std::size_t{pass.done} * 2;
        bool silent = true;
        for (int i = 0; i < count; ++i) {
            out[2 * i] = toSample(left_[i]);
            out[2 * i + 1] = toSample(right_[i]);
            silent = silent && out[2 * i] == 0 && out[2 * i + 1] == 0;
        }
        pass.done = until;
        pass.tune.available_.store(until, std::memory_order_release);
        return silent;
    }

    // Past the first seconds, a quarter of a core at most, at a lower priority.
    void pace(Pass& pass)
    {
        if (!pass.background && pass.done >= urgentFrames) {
            pass.background = true;
            setNice(10);
            pass.sliceStart = threadCpu();
        }
        if (pass.background && threadCpu() - pass.sliceStart >= workSlice) {
            rest(restPerWork * (threadCpu() - pass.sliceStart));
            pass.sliceStart = threadCpu();
        }
    }

    bool overBudget(const Pass& pass) const
    {
        const auto budget = startBudget + budgetPerSecond * (pass.done / sampleRate);
        if (threadCpu() - pass.started <= budget) {
            return false;
        }
        sayRefused(pass.tune.name_, "it costs too much to render; the music stops after " +
                                        std::to_string(pass.done / sampleRate) + " s");
        return true;
    }

    // Past the last event, the end once the last voice has died away.
    static bool diedAway(const Synth& synth, Pass& pass, bool silent)
    {
        if (pass.next != pass.midi.events.end() || pass.done < pass.midi.endFrame) {
            return false;
        }
        const bool over = silent && pass.quiet && synth.fluid.fluid_synth_get_active_voice_count(synth.synth) == 0;
        pass.quiet = silent;
        return over;
    }

    static std::chrono::nanoseconds threadCpu()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }

    // Sleeps, but wakes at once when the program ends.
    void rest(std::chrono::nanoseconds length)
    {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, length, [this] { return quit_; });
    }

    static void setNice(int value)
    {
        // Linux gives each thread a nice value of its own.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), value);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<RenderedTune>> queue_;
    bool quit_ = false;
    std::atomic<bool> quitting_{false};  // quit_, for looks without the lock
    std::optional<Synth> synth_;
    bool noSynth_ = false;
    std::array<float, blockFrames> left_{};
    std::array<float, blockFrames> right_{};
    std::thread thread_;  // last: starts once everything above is built
};

void renderTune(std::shared_ptr<RenderedTune> tune)
{
    static TuneRenderer renderer;
    renderer.add(std::move(tune));
}

}  // namespace zekra::media
