// The game's own music calls: the command buffer, our bgm.mid as the game
// opens it, and the 190-second loop check driven by a fake tick counter.

#include <gtest/gtest.h>

#include <optional>

#include "audio/music.h"
#include "platform/kernel/tick_counter.h"
#include "tests/audio/disk_capture.h"
#include "tests/audio/test_media.h"
#include "tests/support/fake_clock.h"
#include "world/world_state.h"

#include <cstring>
#include <string>

namespace zekra::test {
namespace {

using namespace std::chrono_literals;

TEST(MusicCommandBuffer, HoldsTheCommandSent)
{
    sendMusicCommand("close BGM");
    EXPECT_STREQ(mciCmd, "close BGM");
}

TEST(MusicCommandBuffer, LongerTextIsCutToFit)
{
    // Poison the buffer so that a missing terminator would show.
    std::memset(mciCmd, 'x', mciCmdSize);
    const std::string text = "play " + std::string(300, 'B');
    sendMusicCommand(text.c_str());
    ASSERT_EQ(std::strlen(mciCmd), mciCmdSize - 1);
    EXPECT_EQ(std::string(mciCmd), text.substr(0, mciCmdSize - 1));

    const std::string exact(mciCmdSize - 1, 'c');
    sendMusicCommand(exact.c_str());
    EXPECT_EQ(std::string(mciCmd), exact);
}

TEST(GameMusic, OurTuneSoundsFromStartAndStopsAtGameOver)
{
    std::filesystem::copy_file(ZEKRA_AUDIO_ASSETS "/bgm.mid", DiskCapture::folder() / "bgm.mid",
                               std::filesystem::copy_options::overwrite_existing);
    sendMusicCommand("open bgm.mid alias BGM");
    const auto start = DiskCapture::mark();
    sendMusicCommand("play BGM");
    EXPECT_GT(rms(DiskCapture::listen(start, 200ms, 1000ms)), 10 * silenceRms);
    sendMusicCommand("stop BGM");
    EXPECT_LT(rms(DiskCapture::listen(DiskCapture::mark(), 150ms, 400ms)), silenceRms);
    sendMusicCommand("close BGM");
}

// A pause of play stops the tune where it is; the resume goes on there,
// in its high part, not from its low first second.
TEST(GameMusic, PauseStandsTheTuneAndResumeGoesOnWhereItStood)
{
    writeTestTune(DiskCapture::folder() / "bgm.mid");
    sendMusicCommand("open bgm.mid alias BGM");
    auto mark = DiskCapture::mark();
    sendMusicCommand("play BGM");
    ASSERT_EQ(dominantTone(DiskCapture::listen(mark, 1400ms, 300ms)), Tone::high);
    pauseMusic();
    EXPECT_LT(rms(DiskCapture::listen(DiskCapture::mark(), 150ms, 400ms)), silenceRms);
    mark = DiskCapture::mark();
    resumeMusic();
    const auto heard = DiskCapture::listen(mark, 150ms, 400ms);
    EXPECT_GT(rms(heard), 10 * silenceRms);
    EXPECT_EQ(dominantTone(heard), Tone::high);
    sendMusicCommand("close BGM");
}

class LoopMusic : public ::testing::Test {
protected:
    void SetUp() override { clock_.emplace(); }
    void TearDown() override
    {
        clock_.reset();
        gameOver = false;
    }

    std::optional<testing::FakeClock> clock_;
};

struct LoopCase {
    const char* name;
    std::uint32_t since;  // bgmTick
    std::int64_t elapsed;
    bool gameEnded;
    bool restarts;
    bool renews;
};

TEST_F(LoopMusic, RestartsOnlyAfterMoreThan190Seconds)
{
    const LoopCase cases[] = {
        {"just started", 5000, 0, false, false, false},
        {"exactly 190000 ms waits", 5000, 190000, false, false, false},
        {"190001 ms restarts", 5000, 190001, false, true, true},
        {"long past restarts", 5000, 600000, false, true, true},
        {"game ended this frame: renewed, not restarted", 5000, 190001, true, false, true},
        {"game ended, not yet due", 5000, 100, true, false, false},
        {"across the wrap of the counter", 0xFFFF0000u, 190001, false, true, true},
        {"tick before bgmTick reads as negative", 5000, -10, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bgmTick = c.since;
        gameOver = c.gameEnded;
        const auto firstReading = static_cast<std::uint32_t>(c.since + c.elapsed);
        testing::FakeClock::setNow(firstReading);
        testing::FakeClock::setStep(3);
        std::strcpy(mciCmd, "(nothing sent)");

        loopMusic();

        // The restart is a rewind followed by a play; the buffer shows the last.
        EXPECT_STREQ(mciCmd, c.restarts ? "play BGM" : "(nothing sent)");
        // Renewed from a fresh reading, not from the one compared.
        EXPECT_EQ(bgmTick, c.renews ? firstReading + 3 : c.since);
    }
}

TEST_F(LoopMusic, RestartPlaysTheTuneFromItsFirstNote)
{
    writeTestTune(DiskCapture::folder() / "bgm.mid");
    clock_.reset();  // the real clock while the tune plays
    sendMusicCommand("open bgm.mid alias BGM");
    auto mark = DiskCapture::mark();
    sendMusicCommand("play BGM");
    ASSERT_EQ(dominantTone(DiskCapture::listen(mark, 1400ms, 300ms)), Tone::high);

    clock_.emplace(1000 + 190001);
    bgmTick = 1000;
    mark = DiskCapture::mark();
    loopMusic();
    EXPECT_EQ(dominantTone(DiskCapture::listen(mark, 150ms, 400ms)), Tone::low);
    sendMusicCommand("close BGM");
}

}  // namespace
}  // namespace zekra::test
