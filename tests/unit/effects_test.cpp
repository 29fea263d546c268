// The frame's effect: priority among the requests, and the mute of the
// dying frames.

#include <gtest/gtest.h>

#include <string>

#include "world/effects.h"
#include "world_fixture.h"

namespace zekra::test {
namespace {

using EffectsTest = WorldTest;

// The ship's death (4) beats a hit (1), which beats a kill (2), so 3 plays the hit's sound. The
// unknown bit 8 plays nothing but is cleared too.
TEST_F(EffectsTest, HighestRequestWinsAndTheSetIsEmptied)
{
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0, nullptr},       {1, "ohyeah.wav"}, {2, "au.wav"},     {3, "ohyeah.wav"},
        {4, "sini.wav"},    {5, "sini.wav"},   {6, "sini.wav"},   {7, "sini.wav"},
        {8, nullptr},
    };
    for (const auto& [flags, want] : cases) {
        SCOPED_TRACE(int{flags});
        soundFlags = flags;
        const char* got = chooseEffect();
        // A dash stands for no effect, since a std::string must not be built from a null pointer.
        EXPECT_EQ(got == nullptr ? std::string("-") : std::string(got), want == nullptr ? "-" : want);
        EXPECT_EQ(soundFlags, 0);
    }
}

// The death frame ends with the timer at 49, so its own sound is heard. Muted requests are
// dropped, not kept for later.
TEST_F(EffectsTest, MutedWhileTheShipTimerIsOneTo48)
{
    const std::pair<std::uint8_t, bool> cases[] = {
        {0, true}, {1, false}, {2, false}, {48, false}, {49, true}, {50, true}, {255, true},
    };
    for (const auto& [timer, heard] : cases) {
        SCOPED_TRACE(int{timer});
        objects[0].timer = timer;
        soundFlags = 4;
        EXPECT_EQ(chooseEffect() != nullptr, heard);
        EXPECT_EQ(soundFlags, 0);
    }
}

}  // namespace
}  // namespace zekra::test
