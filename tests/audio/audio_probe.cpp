// Measures, on whatever audio driver SDL picks (SDL_AUDIODRIVER chooses):
// the time from playWave to the first mixed buffer that holds the effect,
// how long and how much processor time our tune takes to render, and the
// CPU time the process spends while it plays.
// Usage: zekra_audio_probe <folder with bgm.mid and au.wav> [seconds]

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "platform/media/audio_device.h"
#include "platform/media/music_stream.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Shared by main and the mixer's callback, which runs on the audio thread, hence atomic. The
// callback stores heardAt before it clears waiting, so once main sees waiting false the time is
// there to read.
std::atomic<bool> waiting{false};
std::atomic<Clock::rep> heardAt{0};

// Runs after each mix with the finished buffer. The length is in bytes and a sample takes two, so
// 4096 bytes are 2048 samples, left and right alternating.
void watchMix(void*, Uint8* stream, int length)
{
    if (!waiting) {
        return;
    }
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    for (int i = 0; i < length / 2; ++i) {
        // Only a sample clearly above silence counts, on a scale that reaches 32768; the first one
        // ends the watch until main arms it again.
        if (std::abs(samples[i]) > 200) {
            heardAt = Clock::now().time_since_epoch().count();
            waiting = false;
            return;
        }
    }
}

// Processor time of the whole process, all threads together, so mixing and rendering on other
// threads are included. The kernel counts in clock ticks: at 100 ticks a second, 250 ticks give
// 2.5 s.
double cpuSeconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string field;
    long ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::stol(field);  // utime, stime
        }
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <game folder> [seconds]\n", argv[0]);
        return 2;
    }
    // The sound files are named without a folder below, so they are looked up in the one given.
    std::filesystem::current_path(argv[1]);
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;

    zekra::media::ensureAudioDevice();
    Mix_SetPostMix(watchMix, nullptr);
    const double bufferMs = 1000.0 * zekra::media::bufferFrames / zekra::media::sampleRate;

    std::vector<double> latencies;
    for (int i = 0; i < 20; ++i) {
        zekra::playWave("none.wav");  // silence the last one
        // Leaves time for the silence to reach the mix; a remnant of the last effect would
        // otherwise be taken for the new one.
        std::this_thread::sleep_for(std::chrono::milliseconds(37));
        heardAt = 0;
        // Armed before the call, so that a buffer mixed right after playWave is not missed.
        waiting = true;
        const auto called = Clock::now();
        zekra::playWave("au.wav");
        while (waiting) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const auto mixed = Clock::time_point(Clock::duration(heardAt.load()));
        latencies.push_back(std::chrono::duration<double, std::milli>(mixed - called).count());
    }
    // The median and the worst are read by position: of 20 sorted values, index 10 and the last.
    std::ranges::sort(latencies);
    std::printf("driver %s, buffer %d frames (%.1f ms)\n", SDL_GetCurrentAudioDriver(),
                zekra::media::bufferFrames, bufferMs);
    std::printf("playWave to mixed: median %.1f ms, worst %.1f ms; "
                "+ one buffer in the device = %.1f / %.1f ms\n",
                latencies[latencies.size() / 2], latencies.back(),
                latencies[latencies.size() / 2] + bufferMs, latencies.back() + bufferMs);
    zekra::playWave("none.wav");

    // Measured before the tune is opened, so this is the cost of the open device alone, to set
    // against the same stretch with music.
    const double idleStart = cpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double idle = cpuSeconds() - idleStart;

    const double renderCpuStart = cpuSeconds();
    const auto renderStart = Clock::now();
    zekra::sendMusicCommand("open bgm.mid alias BGM");
    // The command can return before the tune is rendered, so the end is found by polling, to
    // within about 5 ms.
    while (!zekra::media::music::rendered()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double renderMs = std::chrono::duration<double, std::milli>(Clock::now() - renderStart).count();
    const double renderCpu = cpuSeconds() - renderCpuStart;
    std::printf("open to the whole tune rendered: %.0f ms, %.2f s of CPU\n", renderMs, renderCpu);

    zekra::sendMusicCommand("play BGM");
    const double musicStart = cpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double music = cpuSeconds() - musicStart;
    const auto rewindStart = Clock::now();
    zekra::sendMusicCommand("seek BGM to start");
    const double rewindMs = std::chrono::duration<double, std::milli>(Clock::now() - rewindStart).count();
    zekra::sendMusicCommand("close BGM");
    std::printf("seek to start: %.1f ms\n", rewindMs);
    // Percentages are of one processor: 0.5 s of CPU over 10 s is 5%.
    std::printf("CPU over %d s: device open and silent %.2f s (%.1f%%), music playing %.2f s (%.1f%%)\n",
                seconds, idle, 100 * idle / seconds, music, 100 * music / seconds);
    return 0;
}
