// The simple sound call heard through the disk driver: it returns at once,
// a new effect cuts the last one off, and bad files play nothing.

#include <gtest/gtest.h>

#include "audio/sound_effects.h"
#include "platform/media/media_commands.h"
#include "tests/audio/disk_capture.h"
#include "tests/audio/test_media.h"

#include <fstream>

namespace zekra::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class Effects : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeToneWav(DiskCapture::folder() / "long.wav", lowHz, 3.0);
        writeToneWav(DiskCapture::folder() / "short.wav", highHz, 0.25);
    }
    void TearDown() override
    {
        // Let anything still sounding end before the next test listens.
        playWave("none.wav");
        media::mciSendString("close T", nullptr, 0, nullptr);
    }
};

TEST_F(Effects, PlaysAndReturnsAtOnce)
{
    playWave("short.wav");  // the device opens here, once
    const auto start = DiskCapture::mark();
    const auto before = Clock::now();
    playWave("long.wav");
    EXPECT_LT(Clock::now() - before, 20ms) << "playWave waited";
    const auto heard = DiskCapture::listen(start, 100ms, 500ms);
    EXPECT_GT(rms(heard), 10 * silenceRms);
    EXPECT_EQ(dominantTone(heard), Tone::low);
}

TEST_F(Effects, NewEffectCutsOffTheOneStillSounding)
{
    playWave("long.wav");
    const auto first = DiskCapture::mark();
    ASSERT_EQ(dominantTone(DiskCapture::listen(first, 100ms, 200ms)), Tone::low);

    const auto second = DiskCapture::mark();
    playWave("short.wav");
    EXPECT_EQ(dominantTone(DiskCapture::listen(second, 80ms, 120ms)), Tone::high);
    // The short one is over and the long one, three seconds, does not come back.
    EXPECT_LT(rms(DiskCapture::listen(second, 450ms, 1000ms)), silenceRms);
}

TEST_F(Effects, MissingOrUnreadableFilePlaysNothing)
{
    std::ofstream(DiskCapture::folder() / "garbage.wav") << "RIFF but no wave at all";
    for (const char* name : {"missing.wav", "garbage.wav", ""}) {
        SCOPED_TRACE(name);
        const auto start = DiskCapture::mark();
        playWave(name);
        EXPECT_LT(rms(DiskCapture::listen(start, 100ms, 300ms)), silenceRms);
    }
}

TEST_F(Effects, EffectsSoundOverTheMusic)
{
    writeTestTune(DiskCapture::folder() / "tune.mid");
    ASSERT_EQ(media::mciSendString("open tune.mid alias T", nullptr, 0, nullptr), media::MciError::none);
    ASSERT_EQ(media::mciSendString("play T", nullptr, 0, nullptr), media::MciError::none);
    const auto start = DiskCapture::mark();
    playWave("short.wav");
    // Music (the low part) and the effect (high) in the same stretch.
    const auto heard = DiskCapture::listen(start, 80ms, 150ms);
    EXPECT_GT(tonePower(heard, lowHz), 1e4) << tonePower(heard, lowHz);
    EXPECT_GT(tonePower(heard, highHz), 1e4) << tonePower(heard, highHz);
}

}  // namespace
}  // namespace zekra::test
