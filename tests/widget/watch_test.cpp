// A recorded game watched in the window: the same world frame for frame as
// the replay tool's, the keys not steering, paused by P, ending on the
// final score; the BEST 5 table and the recordings left alone.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/toolkit/application.h"
#include "platform/toolkit/error_box.h"
#include "scores/score_file.h"
#include "shell/play/game_watch.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/game_windows.h"
#include "tests/support/fake_clock.h"
#include "tests/support/game_folder.h"
#include "tests/support/watched_game.h"
#include "world/replay/replay_run.h"
#include "world/replay/trace.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {
namespace {

using testing::FakeClock;
using testing::TemporaryGameFolder;

std::string worldNow()
{
    replay::TraceBuffer buffer;
    replay::appendTraceLine(buffer, 0, nullptr);
    return std::string(buffer.view());
}

// What the replay tool makes of a script: its last line and its final world.
struct ToolResult {
    std::string end;
    std::string world;
};

ToolResult replayTool(const replay::ReplayScript& script)
{
    std::FILE* out = std::tmpfile();
    replay::runReplay(script, out);
    std::rewind(out);
    std::string last;
    for (char line[65536]; std::fgets(line, sizeof line, out) != nullptr;) {
        last = line;
    }
    std::fclose(out);
    return {last, worldNow()};
}

replay::ReplayScript scriptOf(const char* text)
{
    const replay::ParseResult parsed = replay::parseReplay(text);
    EXPECT_FALSE(parsed.error.has_value());
    return parsed.script;
}

void press(TForm1& form, Qt::Key k, bool down = true)
{
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, k, Qt::NoModifier);
    down ? form.FormKeyDown(event) : form.FormKeyUp(event);
}

class Watch : public ::testing::Test {
protected:
    void open(const replay::ReplayScript& script) { form_ = watched_.open(script); }

    // Idle calls until the watch has ended; the number of play frames run.
    int watchToTheEnd()
    {
        int frames = 0;
        for (int call = 0; call < 100000 && !gameOver; ++call) {
            const std::int32_t before = frameNo;
            bool done = false;
            form_->appidle(done);
            frames += frameNo != before ? 1 : 0;
        }
        return frames;
    }

    TemporaryGameFolder folder_;
    FakeClock clock_{1000, 25};
    testing::WatchedGame watched_;  // last: the windows go first
    TForm1* form_ = nullptr;
};

TEST_F(Watch, PlaysTheRecordedGameToItsGameOverAsTheReplayToolDoes)
{
    // Fire and steer a while, a change of difficulty, then wait for the end.
    const replay::ReplayScript script = scriptOf(
        "seed 4021\nframes 100000\nkeys 1 16\nkeys 50 24\nkeys 120 20\nkeys 200 0\n"
        "powerIntervalFrom 150 50\npowerIntervalFrom 400 2500\n");
    const ToolResult tool = replayTool(script);
    settings.powerInterval = 1500;
    open(script);
    EXPECT_TRUE(form_->watching());
    EXPECT_FALSE(titleMode) << "no title: the game starts at once";
    EXPECT_TRUE(form_->Button1->isHidden());
    EXPECT_FALSE(form_->Button2->isHidden()) << "End stops the watch at any time";
    EXPECT_FALSE(form_->BEST51->isEnabled());
    EXPECT_FALSE(form_->K1->isEnabled());

    // The player's keys and a dialog's interval change nothing (Right only
    // steps a paused watch).
    press(*form_, Qt::Key_Right);
    press(*form_, Qt::Key_Up);
    settings.powerInterval = 7;
    const int frames = watchToTheEnd();
    ASSERT_TRUE(gameOver);
    EXPECT_EQ(tool.end, "end " + std::to_string(frames) + " " + std::to_string(score) + "\n");
    EXPECT_EQ(worldNow(), tool.world);
    EXPECT_GT(score, 0);

    // The final score is on the window, as after a game over.
    const Surface& window = form_->canvas().surface;
    int aqua = 0;
    for (int y = 245; y < 272; ++y) {
        for (int x = 150; x < 230; ++x) {
            aqua += window.pixel(x, y) == zekra::aqua ? 1 : 0;
        }
    }
    EXPECT_GT(aqua, 20) << "no score drawn at (150, 245)";
    bool done = false;
    form_->appidle(done);  // a game-over frame
    EXPECT_FALSE(form_->Button2->isHidden());
    EXPECT_TRUE(form_->Button3->isHidden()) << "nothing to retry";

    watched_.close();  // the window's end: no table written, nothing recorded
    EXPECT_FALSE(std::filesystem::exists(kScoreFileName));
    EXPECT_FALSE(std::filesystem::exists("replays"));
}

TEST_F(Watch, AGameRecordedUpToTheProgramsEndStopsWhereItStopped)
{
    const replay::ReplayScript script = scriptOf("seed 9\nframes 300\nkeys 1 16\n");
    const ToolResult tool = replayTool(script);
    open(script);
    EXPECT_EQ(watchToTheEnd(), 300);
    EXPECT_TRUE(gameOver) << "ended on the final score";
    EXPECT_EQ(tool.end, "end 300 " + std::to_string(score) + "\n");
    EXPECT_EQ(worldNow(), tool.world);
}

TEST_F(Watch, PacedAtFiftyFramesASecondEvenInChallengeMode)
{
    open(scriptOf("seed 9\nframes 300\n"));
    settings.frameInterval = 0;
    FakeClock::setStep(4);
    lastTick = FakeClock::now();
    bool done = false;
    for (int i = 0; i < 5; ++i) {
        const std::uint32_t before = lastTick;
        form_->appidle(done);
        EXPECT_GE(tickDiff(lastTick, before), 20) << "frame " << i;
        EXPECT_LE(tickDiff(lastTick, before), 28) << "frame " << i;
    }
}

TEST_F(Watch, PauseHoldsTheFramesUntilPressedAgain)
{
    open(scriptOf("seed 9\nframes 300\n"));
    bool done = false;
    form_->appidle(done);
    form_->appidle(done);
    const std::int32_t frame = frameNo;
    press(*form_, Qt::Key_P);
    press(*form_, Qt::Key_P, false);
    for (int i = 0; i < 5; ++i) {
        form_->appidle(done);
        EXPECT_TRUE(done) << "paused: the loop may sleep";
    }
    EXPECT_EQ(frameNo, frame);
    press(*form_, Qt::Key_P);
    form_->appidle(done);
    EXPECT_FALSE(done);
    EXPECT_EQ(frameNo, frame + 1);
}

TEST(WatchFile, BadFilesAreNamedAsTheReplayToolNamesThem)
{
    TemporaryGameFolder folder;
    std::FILE* f = std::fopen("bad.replay", "w");
    std::fputs("seed 1\nframes 10\nkeys 5\n", f);
    std::fclose(f);
    EXPECT_EQ(readWatchFile("bad.replay").error, "bad.replay: line 3: keys: expected a frame and a key set");
    EXPECT_FALSE(readWatchFile("bad.replay").script.has_value());
    EXPECT_EQ(readWatchFile("missing.replay").error, "cannot open missing.replay");
    std::filesystem::create_directory("a folder");
    EXPECT_EQ(readWatchFile("a folder").error, "cannot read a folder: not a regular file");
    // Refused at once, without waiting for a writer or reading on and on.
    ASSERT_EQ(::mkfifo("fifo.replay", 0600), 0);
    EXPECT_EQ(readWatchFile("fifo.replay").error, "cannot read fifo.replay: not a regular file");
    EXPECT_EQ(readWatchFile("/dev/urandom").error, "cannot read /dev/urandom: not a regular file");
    ASSERT_EQ(::truncate("good.replay", 0), -1);  // not there yet
    std::fclose(std::fopen("huge.replay", "w"));
    ASSERT_EQ(::truncate("huge.replay", (64 << 20) + 1), 0);
    EXPECT_EQ(readWatchFile("huge.replay").error, "cannot read huge.replay: larger than 64 MiB");
    EXPECT_EQ(readWatchFile("bad\x1b.replay").error, "cannot open bad\\x1b.replay") << "shown printable";
    f = std::fopen("good.replay", "w");
    std::fputs("seed 1\nframes 10\n", f);
    std::fclose(f);
    const WatchFile good = readWatchFile("good.replay");
    ASSERT_TRUE(good.script.has_value());
    EXPECT_EQ(good.script->frames, 10);
    EXPECT_TRUE(good.error.empty());
}

}  // namespace
}  // namespace zekra
