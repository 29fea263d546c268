// The mix as a player hears it in a busy game: our tune and effects, the
// world's own frames with fire held and the ship swept left and right, a
// game that loses every life, then the fanfare and the game-over jingle.
// Nothing may reach full scale, peaks stay at or below -1 dBFS, the music
// sits between -22 and -16 dBFS RMS and every effect peaks at least 6 dB
// above it.

#include <gtest/gtest.h>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "platform/media/music_stream.h"
#include "tests/audio/device_helpers.h"
#include "tests/audio/disk_capture.h"
#include "tests/audio/test_media.h"
#include "world/replay/replay_run.h"
#include "world/settings.h"
#include "world/world_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <filesystem>
#include <thread>

namespace zekra::test {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t framesPerTick = 44100 / 50;  // a play frame of 20 ms
constexpr int longestGame = 3000;                    // play frames, a minute

double dbfs(double amplitude)
{
    return 20 * std::log10(std::max(amplitude, 1e-9) / 32768.0);
}

struct Stretch {
    std::uint64_t from;
    std::uint64_t to;
};

void copyAssets()
{
    for (const char* name : {"bgm.mid", "sini.wav", "ohyeah.wav", "au.wav", "cong.wav", "over.wav"}) {
        std::filesystem::copy_file(std::filesystem::path(ZEKRA_AUDIO_ASSETS) / name, DiskCapture::folder() / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

void waitUntilWritten(std::uint64_t frame)
{
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (DiskCapture::mark() < frame) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the disk driver stopped writing";
        std::this_thread::sleep_for(200us);
    }
}

// Plays an effect at the stream's present frame; returns where it sounds.
Stretch playEffectNow(const char* file)
{
    const auto at = DiskCapture::mark();
    playWave(file);
    const auto length = static_cast<std::uint64_t>(wavSeconds(DiskCapture::folder() / file) * 44100);
    return {at, at + length};
}

// Kept in the test report, and shown.
void report(const std::string& key, double value)
{
    ::testing::Test::RecordProperty(key, std::to_string(value));
    std::printf("%s: %.2f\n", key.c_str(), value);
}

class Mix : public ::testing::Test {
protected:
    void SetUp() override { copyAssets(); }
    void TearDown() override { sendMusicCommand("close BGM"); }
};

TEST_F(Mix, BusyGameNeverClipsAndEveryEffectStandsAboveTheMusic)
{
    sendMusicCommand("open bgm.mid alias BGM");
    waitUntilRendered(60s);
    if (HasFatalFailure()) {
        return;
    }

    // A game played by a script: the seed and the sweeps give about a minute
    // with kills all through it and every life lost.
    settings.powerInterval = 1500;
    keys = 0;
    resetWorldWithSeed(0, 5);
    placePlayerShip();
    titleMode = false;

    std::vector<Stretch> effects;
    const auto start = DiskCapture::mark();
    sendMusicCommand("play BGM");
    bool ended = false;
    for (int n = 1; n <= longestGame && !ended; ++n) {
        keys = (n - 1) % 60 < 30 ? 24 : 20;  // fire, with left then right
        waitUntilWritten(start + n * framesPerTick);
        const replay::WorldFrame frame = replay::playWorldFrame();
        if (frame.effect != nullptr) {
            effects.push_back(playEffectNow(frame.effect));
        }
        ended = frame.gameOver;
    }
    ASSERT_TRUE(ended) << "the scripted game did not end";
    const auto musicEnd = DiskCapture::mark();
    sendMusicCommand("stop BGM");
    for (const char* file : {"cong.wav", "over.wav"}) {
        const Stretch s = playEffectNow(file);
        waitUntilWritten(s.to);
    }
    const auto end = DiskCapture::mark();
    const auto mixed = DiskCapture::listenFrames(start, end - start);

    double peak = 0;
    int fullScale = 0;
    for (const auto sample : mixed) {
        peak = std::max(peak, std::abs(static_cast<double>(sample)));
        fullScale += sample >= 32767 || sample <= -32767;
    }
    // The music alone: every frame of the game where no effect sounded.
    double sum = 0;
    std::uint64_t count = 0;
    auto next = effects.begin();
    for (std::uint64_t f = start; f < musicEnd; ++f) {
        while (next != effects.end() && next->to <= f) {
            ++next;
        }
        if (next != effects.end() && next->from <= f) {
            continue;
        }
        for (int c = 0; c < 2; ++c) {
            const double s = mixed[2 * (f - start) + c];
            sum += s * s;
        }
        count += 2;
    }
    ASSERT_GT(count, 44100u * 10) << "hardly any music without an effect over it";
    const double musicRms = dbfs(std::sqrt(sum / static_cast<double>(count)));

    report("full_scale_samples", fullScale);
    report("peak_dbfs", dbfs(peak));
    report("music_rms_dbfs", musicRms);
    report("effects_played", static_cast<double>(effects.size()));
    EXPECT_GT(effects.size(), 100u) << "not a busy game";
    EXPECT_EQ(fullScale, 0);
    EXPECT_LE(dbfs(peak), -1.0);
    EXPECT_GE(musicRms, -22.0);
    EXPECT_LE(musicRms, -16.0);

    // Each effect alone, as loud as it plays over the music.
    for (const char* file : {"sini.wav", "ohyeah.wav", "au.wav", "cong.wav", "over.wav"}) {
        SCOPED_TRACE(file);
        const Stretch s = playEffectNow(file);
        waitUntilWritten(s.to);
        double effectPeak = 0;
        for (const auto sample : DiskCapture::listenFrames(s.from, s.to - s.from)) {
            effectPeak = std::max(effectPeak, std::abs(static_cast<double>(sample)));
        }
        report(std::string(file) + "_peak_dbfs", dbfs(effectPeak));
        EXPECT_GE(dbfs(effectPeak), musicRms + 6.0);
    }
}

}  // namespace
}  // namespace zekra::test
