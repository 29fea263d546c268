// The player's sound settings as heard: the mute switch and the two
// volumes.

#include <gtest/gtest.h>

#include "audio/sound_effects.h"
#include "audio/sound_settings.h"
#include "platform/media/media_commands.h"
#include "platform/media/music_stream.h"
#include "tests/audio/device_helpers.h"
#include "tests/audio/disk_capture.h"
#include "tests/audio/test_media.h"
#include "world/settings.h"

#include <algorithm>
#include <string>
#include <thread>

namespace zekra::test {
namespace {

using media::MciError;
using namespace std::chrono_literals;

// Wants exact zeros, so even one faint sample fails it. An empty stretch counts as silent too.
bool allSilent(const std::vector<double>& samples)
{
    return std::ranges::all_of(samples, [](double s) { return s == 0; });
}

class SoundSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeTestTune(DiskCapture::folder() / "tune.mid");
        writeToneWav(DiskCapture::folder() / "long.wav", highHz, 3.0);
        ASSERT_EQ(send("open tune.mid alias T"), MciError::none);
        waitUntilRendered();
    }
    // Mute, volumes and a sounding effect all outlive a test, so they are put back here, also
    // after a failed assertion.
    void TearDown() override
    {
        // toggleMute only flips the state; called without this check it would leave the next test
        // muted.
        if (soundMuted()) {
            toggleMute();
        }
        settings.musicVolume = 100;
        settings.effectsVolume = 100;
        applySoundSettings();
        playWave("none.wav");
        send("close T");
    }

    // Plays the tune from its start; returns the stream's mark at the play.
    static std::uint64_t playFromStart()
    {
        // Marked before the command is sent, so offsets passed to listen count from no later than
        // the first note.
        const auto start = DiskCapture::mark();
        EXPECT_EQ(send("play T"), MciError::none);
        return start;
    }
};

using SoundSettings = SoundSettingsTest;

TEST_F(SoundSettings, MuteSilencesEverythingWhileTheMusicPlaysOnUnheard)
{
    const auto start = playFromStart();
    ASSERT_EQ(dominantTone(DiskCapture::listen(start, 150ms, 300ms)), Tone::low);

    toggleMute();
    ASSERT_TRUE(soundMuted());
    const auto muted = DiskCapture::mark();
    playWave("long.wav");
    // The stretch ends 1440 ms after the mute, longer than the tune's whole low part.
    EXPECT_TRUE(allSilent(DiskCapture::listen(muted, 40ms, 1400ms)));
    // The commands answer as they would heard.
    EXPECT_EQ(send("play T"), MciError::none);
    // U was never opened; being muted must not hide the error.
    EXPECT_EQ(send("play U"), MciError::aliasNotOpen);

    // Well into the high part by now: the tune went on while unheard.
    toggleMute();
    EXPECT_FALSE(soundMuted());
    const auto heard = DiskCapture::listen(DiskCapture::mark(), 60ms, 300ms);
    EXPECT_GT(tonePower(heard, highHz), 1e4);
}

TEST_F(SoundSettings, VolumesScaleMusicAndEffectsBySquareLaw)
{
    const auto start = playFromStart();
    // 1300 to 1500 ms lies past the low second, and the thirty high seconds outlast the four
    // one-second looks below.
    ASSERT_EQ(dominantTone(DiskCapture::listen(start, 1300ms, 200ms)), Tone::high);
    // A second holds two whole notes, so its level is steady.
    const double full = rms(DiskCapture::listen(DiskCapture::mark(), 30ms, 1000ms));
    // Half volume gives (50 / 100) squared, 0.25 of the full level. Ending on 100 shows that the
    // steps do not pile up.
    const std::pair<int, double> steps[] = {{50, 0.25}, {0, 0.0}, {100, 1.0}};
    for (const auto& [volume, ratio] : steps) {
        SCOPED_TRACE(volume);
        settings.musicVolume = volume;
        applySoundSettings();
        const double level = rms(DiskCapture::listen(DiskCapture::mark(), 30ms, 1000ms));
        EXPECT_NEAR(level / full, ratio, 0.05);
    }
    // The effect has the same pitch as the high part and rms takes in everything heard, so the
    // music has to stop first.
    ASSERT_EQ(send("stop T"), MciError::none);

    playWave("long.wav");
    const double effectFull = rms(DiskCapture::listen(DiskCapture::mark(), 30ms, 300ms));
    settings.effectsVolume = 50;
    applySoundSettings();
    const double effectHalf = rms(DiskCapture::listen(DiskCapture::mark(), 30ms, 300ms));
    EXPECT_NEAR(effectHalf / effectFull, 0.25, 0.05);
    // Only about one of the effect's three seconds has passed, so the silence comes from the
    // volume, not from its end.
    settings.musicVolume = 0;
    settings.effectsVolume = 0;
    applySoundSettings();
    EXPECT_TRUE(allSilent(DiskCapture::listen(DiskCapture::mark(), 30ms, 300ms)));
}

}  // namespace
}  // namespace zekra::test
