// The controls of a watched game against the frames it shows: each speed
// reaches the end in its share of the time, Space pauses, Right and Left
// step a paused watch to exactly the replay tool's pictures of those
// frames, Home starts again from frame 1, + and - and the menu set the
// speed, and the title says where the watch is.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <map>
#include <memory>
#include <string>

#include "platform/toolkit/application.h"
#include "platform/toolkit/error_box.h"
#include "shell/play/game_watch.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/game_windows.h"
#include "tests/support/fake_clock.h"
#include "tests/support/game_folder.h"
#include "tests/support/watched_game.h"
#include "tools/replay/replay_pictures.h"
#include "world/replay/replay_run.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {
namespace {

using testing::FakeClock;
using testing::TemporaryGameFolder;

// Fire held, stars on, the sprites switched once: 200 frames, the ship alive.
replay::ReplayScript script()
{
    const replay::ParseResult parsed = replay::parseReplay(
        "seed 1325\nframes 200\nbackground on\nstars 4242\nkeys 1 16\nkeys 30 24\nkeys 45 16\n"
        "spritesFrom 60 simple\n");
    EXPECT_FALSE(parsed.error.has_value());
    return parsed.script;
}

// The replay tool's client area of the chosen frames.
std::map<std::int32_t, QImage> toolPictures(const replay::ReplayScript& s, std::int32_t from, std::int32_t to)
{
    std::map<std::int32_t, QImage> pictures;
    replay::HeadlessWindow window(s.pictures);
    replay::ReplayWatch watch;
    watch.lastFrame = to;
    watch.draw = [&](std::int32_t frame) {
        window.drawFrame([] {});
        if (frame >= from) {
            pictures[frame] = window.clientArea().copy();
        }
    };
    replay::runReplay(s, nullptr, watch);
    settings = GameSettings{};
    return pictures;
}

void press(TForm1& form, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    form.FormKeyDown(down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    form.FormKeyUp(up);
}

class WatchControls : public ::testing::Test {
protected:
    void open(int speed = kNormalWatchSpeed)
    {
        form_ = watched_.open(script(), WatchClaims{"2026-12-20 12:01:40 +0100", 4560}, speed);
    }

    // One idle call; whether a play frame ran in it.
    bool call()
    {
        const std::int32_t before = form_->watch()->framesPlayed();
        bool done = false;
        form_->appidle(done);
        return form_->watch()->framesPlayed() != before;
    }

    void runTo(std::int32_t frame)
    {
        for (int n = 0; n < 100000 && form_->watch()->framesPlayed() < frame; ++n) {
            call();
        }
        ASSERT_EQ(form_->watch()->framesPlayed(), frame);
    }

    QImage shown() const { return form_->canvas().surface.image(); }
    std::string title() const { return form_->windowTitle().toStdString(); }

    TemporaryGameFolder folder_;
    FakeClock clock_{1000, 1};
    testing::WatchedGame watched_;  // last: the windows go first
    TForm1* form_ = nullptr;
};

TEST_F(WatchControls, EachSpeedReachesTheEndInItsShareOfTheTime)
{
    // A quarter of a millisecond a reading: a frame's own work then takes
    // less than the 2.5 ms of 8x, as on a real machine.
    FakeClock::setStep(0);
    int readings = 0;
    FakeClock::onRead([&readings] {
        if (++readings % 4 == 0) {
            FakeClock::setNow(FakeClock::now() + 1);
        }
    });
    for (int speed = 0; speed < static_cast<int>(kWatchSpeeds.size()); ++speed) {
        SCOPED_TRACE(watchSpeedName(speed));
        open(speed);
        const std::uint32_t start = FakeClock::now();
        runTo(200);
        const double seconds = tickDiff(FakeClock::now(), start) / 1000.0;
        const double wanted = 50.0 * kWatchSpeeds[static_cast<std::size_t>(speed)] / 4;
        EXPECT_NEAR(200 / seconds, wanted, 1.0) << "frames a second";
        watched_.close();
    }
    FakeClock::onRead({});
}

TEST_F(WatchControls, SteppedFramesAreTheReplayToolsPictures)
{
    const auto tool = toolPictures(script(), 38, 42);
    open();
    runTo(40);
    EXPECT_EQ(shown(), tool.at(40)) << "frame 40 as it plays";
    press(*form_, Qt::Key_Space);
    for (int n = 0; n < 5; ++n) {
        EXPECT_FALSE(call()) << "paused";
    }
    EXPECT_NE(title().find("40/200"), std::string::npos) << title();
    EXPECT_NE(title().find("一時停止"), std::string::npos) << title();
    struct Step {
        Qt::Key key;
        std::int32_t frame;
    };
    for (const Step step : {Step{Qt::Key_Right, 41}, Step{Qt::Key_Right, 42}, Step{Qt::Key_Left, 41},
                            Step{Qt::Key_Left, 40}, Step{Qt::Key_Left, 39}, Step{Qt::Key_Right, 40}}) {
        SCOPED_TRACE(step.frame);
        press(*form_, step.key);
        call();
        EXPECT_FALSE(call()) << "one frame a step";
        ASSERT_EQ(form_->watch()->framesPlayed(), step.frame);
        EXPECT_EQ(frameNo, step.frame + 1);
        EXPECT_EQ(shown(), tool.at(step.frame)) << "the window's frame " << step.frame;
        EXPECT_NE(title().find(std::to_string(step.frame) + "/200"), std::string::npos) << title();
    }
    press(*form_, Qt::Key_P);
    EXPECT_TRUE(call()) << "P goes on";
    EXPECT_EQ(title().find("一時停止"), std::string::npos) << title();
}

TEST_F(WatchControls, HomeStartsAgainFromFrameOne)
{
    const auto tool = toolPictures(script(), 25, 25);
    open();
    runTo(70);
    press(*form_, Qt::Key_Home);
    EXPECT_EQ(form_->watch()->framesPlayed(), 0);
    EXPECT_EQ(frameNo, 1);
    runTo(25);
    EXPECT_EQ(shown(), tool.at(25)) << "frame 25 of the second run";
    // Paused, Home keeps the pause: nothing runs until P.
    press(*form_, Qt::Key_Space);
    press(*form_, Qt::Key_Home);
    EXPECT_FALSE(call());
    EXPECT_EQ(form_->watch()->framesPlayed(), 0);
}

TEST_F(WatchControls, PlusMinusAndTheMenuSetTheSpeed)
{
    open();
    struct Case {
        Qt::Key key;
        int speed;
    };
    for (const Case c : {Case{Qt::Key_Plus, 3}, Case{Qt::Key_Equal, 4}, Case{Qt::Key_Plus, 5}, Case{Qt::Key_Plus, 5},
                         Case{Qt::Key_Minus, 4}, Case{Qt::Key_Minus, 3}, Case{Qt::Key_Minus, 2}, Case{Qt::Key_Minus, 1},
                         Case{Qt::Key_Minus, 0}, Case{Qt::Key_Minus, 0}}) {
        press(*form_, c.key);
        EXPECT_EQ(form_->watch()->speed(), c.speed);
        EXPECT_TRUE(form_->watchSpeedItems.at(static_cast<std::size_t>(c.speed))->isChecked());
    }
    EXPECT_NE(title().find("1/4x"), std::string::npos) << title();
    form_->watchSpeedItems.at(4)->trigger();
    EXPECT_EQ(form_->watch()->speed(), 4);
    EXPECT_NE(title().find(" 4x"), std::string::npos) << title();
    form_->watchSpeedItems.at(2)->trigger();
    EXPECT_EQ(title().find("x"), std::string::npos) << "1x is not named: " << title();
}

TEST_F(WatchControls, TheTitleGivesTheGameTheFrameTheTimeAndTheTotal)
{
    open();
    EXPECT_EQ(title(), "Zekra for Windows - 再生中 2026-12-20 12:01:40 +0100 4560点 — 0/200 0:00.00/0:04.00");
    runTo(75);
    press(*form_, Qt::Key_Space);
    EXPECT_EQ(title(), "Zekra for Windows - 再生中 2026-12-20 12:01:40 +0100 4560点 — 75/200 0:01.50/0:04.00 一時停止");
}

// Every new title makes the window manager draw the frame again: a running
// watch's title changes ten times a second, not with every frame, and still
// tells the last frame.
TEST_F(WatchControls, TheTitleFollowsARunningWatchTenTimesASecond)
{
    open();
    std::string last = title();
    int changes = 0;
    const std::uint32_t start = FakeClock::now();
    for (int n = 0; n < 100000 && form_->watch()->framesPlayed() < 200; ++n) {
        call();
        if (title() != last) {
            ++changes;
            last = title();
        }
    }
    const double seconds = tickDiff(FakeClock::now(), start) / 1000.0;
    EXPECT_LE(changes, seconds * 10 + 2) << "titles in " << seconds << " s";
    EXPECT_GE(changes, seconds * 10 * 0.8) << "titles in " << seconds << " s";
    EXPECT_NE(last.find("200/200 0:04.00/0:04.00"), std::string::npos) << last;
}

TEST(WatchSpeeds, NamedOnTheCommandLine)
{
    const std::map<std::string, std::optional<int>> cases{{"1/4", 0}, {"0.25", 0}, {"1/2x", 1}, {"0.5", 1}, {"1", 2},
                                                          {"1x", 2},  {"2", 3},    {"4", 4},    {"8x", 5},  {"3", {}},
                                                          {"16", {}}, {"", {}},    {"x", {}},   {"-1", {}}};
    for (const auto& [text, speed] : cases) {
        EXPECT_EQ(watchSpeedOf(text), speed) << "'" << text << "'";
    }
}

}  // namespace
}  // namespace zekra
