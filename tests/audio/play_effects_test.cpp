// The frame's effect as heard: priority of the requests and the muting
// while the ship is dying. The three effect files are stand-in tones of
// their own pitch, so the one that sounds tells which file was played.

#include <gtest/gtest.h>

#include "audio/sound_effects.h"
#include "platform/media/audio_device.h"
#include "tests/audio/disk_capture.h"
#include "tests/audio/test_media.h"
#include "world/world_state.h"

namespace zekra::test {
namespace {

using namespace std::chrono_literals;

struct Effect {
    const char* file;
    double hertz;
};
constexpr Effect effectTones[] = {{"sini.wav", 400}, {"ohyeah.wav", 620}, {"au.wav", 950}};

// The file whose tone sounds, "" for silence, "?" when unclear.
std::string heardEffect(const std::vector<double>& samples)
{
    if (rms(samples) < silenceRms) {
        return "";
    }
    const Effect* loudest = nullptr;
    double loudestPower = 0;
    double otherPower = 0;
    for (const auto& e : effectTones) {
        const double p = tonePower(samples, e.hertz);
        if (p > loudestPower) {
            otherPower = std::max(otherPower, loudestPower);
            loudestPower = p;
            loudest = &e;
        } else {
            otherPower = std::max(otherPower, p);
        }
    }
    return loudestPower > 4 * otherPower ? loudest->file : "?";
}

struct FrameCase {
    std::uint8_t flags;
    std::uint8_t shipTimer;
    const char* heard;
};

TEST(PlayEffects, PlaysTheRequestOfHighestPriorityUnlessDying)
{
    ASSERT_TRUE(media::ensureAudioDevice());  // to listen
    for (const auto& e : effectTones) {
        writeToneWav(DiskCapture::folder() / e.file, e.hertz, 0.3);
    }
    const FrameCase cases[] = {
        {0, 0, ""},
        {1, 0, "ohyeah.wav"},
        {2, 0, "au.wav"},
        {3, 0, "ohyeah.wav"},  // a hit after a kill: the hit outranks
        {4, 0, "sini.wav"},
        {7, 0, "sini.wav"},    // hits, kills and the death: only the death
        {4, 50, "sini.wav"},   // the death frame itself is heard
        {2, 49, "au.wav"},
        {2, 48, ""},           // the dying frames are muted
        {7, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "soundFlags " << int(c.flags) << ", ship timer " << int(c.shipTimer));
        soundFlags = c.flags;
        objects[0].timer = c.shipTimer;
        const auto start = DiskCapture::mark();
        playEffects();
        EXPECT_EQ(soundFlags, 0) << "requests carried over";
        EXPECT_EQ(heardEffect(DiskCapture::listen(start, 80ms, 150ms)), c.heard);
        playWave("none.wav");  // cut it off before the next case
    }
}

}  // namespace
}  // namespace zekra::test
