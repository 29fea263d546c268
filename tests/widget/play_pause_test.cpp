// Pausing play: P and Pause stop the play frames (the world, its counters
// and frameNo stand still, so the game goes on exactly as without the
// pause), the music stops where it is and resumes there, a marker shows on
// the playfield; title and game-over frames run on. Another program taking
// the keyboard pauses play until P.

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <QImage>
#include <QTest>
#include <cstring>
#include <memory>
#include <string>

#include "audio/music.h"
#include "platform/runtime/random.h"
#include "render/frame_drawing.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/error_box.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/game_windows.h"
#include "tests/support/fake_clock.h"
#include "tests/support/game_folder.h"
#include "world/player.h"
#include "world/replay/trace.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {
namespace {

using testing::FakeClock;

class Pause : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolkit::setErrorBoxHandler([](const QString&) {});
        windows_ = std::make_unique<GameWindows>();
        form_ = Form1;
        toolkit::Application::instance()->setIdleHandler({});
        lastTick = FakeClock::now();
        keys = 0;
    }
    void TearDown() override
    {
        windows_.reset();
        keys = 0;
        settings = GameSettings{};
        toolkit::setErrorBoxHandler(nullptr);
    }

    // One idle call; returns its done flag.
    bool frame()
    {
        bool done = false;
        form_->appidle(done);
        return done;
    }

    void key(Qt::Key k)
    {
        QTest::sendKeyEvent(QTest::Press, form_, k, QString(), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, form_, k, QString(), Qt::NoModifier);
    }

    // A new game from a fixed seed, fire and Right held, so every frame
    // changes the world.
    void startGame()
    {
        form_->Button1Click();
        resetWorldWithSeed(FakeClock::now(), 12345);
        titleMode = false;
        placePlayerShip();
        keys = maskFire | maskRight;
    }

    static std::string traceLine()
    {
        replay::TraceBuffer line;
        replay::appendTraceLine(line, frameNo, nullptr);
        return std::string(line.view());
    }

    std::string playFrames(int n)
    {
        std::string trace;
        for (int i = 0; i < n; ++i) {
            EXPECT_FALSE(frame());
            trace += traceLine();
        }
        return trace;
    }

    testing::TemporaryGameFolder folder_;
    FakeClock clock_{1000, 7};
    std::unique_ptr<GameWindows> windows_;
    TForm1* form_ = nullptr;
};

TEST_F(Pause, PausedPlayRunsNoFrameAndTheGameGoesOnAsWithout)
{
    for (const int interval : {20, 0}) {  // paced, and challenge mode
        SCOPED_TRACE(interval);
        settings.frameInterval = interval;
        startGame();
        const std::string straight = playFrames(80);
        const std::uint32_t straightSeed = randSeed;

        startGame();
        std::string paused = playFrames(30);
        for (const Qt::Key pauseKey : {Qt::Key_P, Qt::Key_Pause}) {
            SCOPED_TRACE(pauseKey);
            key(pauseKey);
            ASSERT_TRUE(form_->playPause().paused());
            EXPECT_STREQ(mciCmd, "stop BGM");
            const std::uint32_t bgmBefore = bgmTick;
            std::string during;
            for (int i = 0; i < 20; ++i) {
                EXPECT_TRUE(frame()) << "a paused call lets the loop sleep";
                during += traceLine();
            }
            // Twenty calls, one world: nothing moved, nothing counted.
            const std::string first = traceLine();
            std::string still;
            for (int i = 0; i < 20; ++i) {
                still += first;
            }
            EXPECT_EQ(during, still);
            key(pauseKey);
            EXPECT_FALSE(form_->playPause().paused());
            // Resumed where it stood ("play", no rewind); the loop clock skips the pause.
            EXPECT_STREQ(mciCmd, "play BGM");
            EXPECT_GT(tickDiff(bgmTick, bgmBefore), 0);
            paused += playFrames(25);
        }
        EXPECT_EQ(paused, straight);
        EXPECT_EQ(randSeed, straightSeed);
    }
}

TEST_F(Pause, TheLoopClockDoesNotCountThePause)
{
    startGame();
    playFrames(2);
    bgmTick = FakeClock::now() - 100000;  // 100 s into the tune
    key(Qt::Key_P);
    FakeClock::setNow(FakeClock::now() + 150000);  // paused for 150 s
    key(Qt::Key_P);
    // 100 s of tune played: no restart yet, and 90 s more to go.
    EXPECT_NEAR(tickDiff(FakeClock::now(), bgmTick), 100000, 100);
    std::strcpy(mciCmd, "(nothing)");
    playFrames(1);
    EXPECT_STREQ(mciCmd, "(nothing)");
}

TEST_F(Pause, TitleAndGameOverFramesAreNotPaused)
{
    for (const bool title : {true, false}) {
        SCOPED_TRACE(title);
        titleMode = title;
        gameOver = !title;
        key(Qt::Key_P);
        form_->applicationStateChanged(Qt::ApplicationInactive);
        EXPECT_FALSE(form_->playPause().paused());
        EXPECT_FALSE(frame());
    }
}

TEST_F(Pause, AnotherProgramPausesPlayUntilP)
{
    startGame();
    playFrames(3);
    form_->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(form_->playPause().paused());
    const std::int32_t frameAtPause = frameNo;
    form_->applicationStateChanged(Qt::ApplicationActive);  // back in the game
    EXPECT_TRUE(frame());
    EXPECT_EQ(frameNo, frameAtPause) << "stays paused until P";
    form_->applicationStateChanged(Qt::ApplicationInactive);  // a second time: still one pause
    key(Qt::Key_P);
    EXPECT_FALSE(form_->playPause().paused());
    EXPECT_FALSE(frame());
    EXPECT_EQ(frameNo, frameAtPause + 1);
}

TEST_F(Pause, MarkerShowsOnThePlayfieldAndGoesWithThePause)
{
    settings.background = false;  // no stars: what a frame draws is its objects
    startGame();
    playFrames(3);
    const QImage before = form_->canvas().surface.image().copy();
    const QRect middle(60, 180, 200, 100);
    auto aquaIn = [&](const QImage& image) {
        int n = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y) {
            for (int x = middle.left(); x <= middle.right(); ++x) {
                n += (image.pixel(x, y) & 0xFFFFFFu) == aqua;
            }
        }
        return n;
    };
    key(Qt::Key_P);
    frame();
    const QImage marked = form_->canvas().surface.image().copy();
    EXPECT_GT(aquaIn(marked), aquaIn(before) + 100) << "aqua lettering in the middle of the playfield";
    EXPECT_EQ(marked.copy(0, 0, 320, 35), before.copy(0, 0, 320, 35)) << "the score band untouched";
    frame();
    EXPECT_EQ(form_->canvas().surface.image(), marked) << "paused calls draw nothing";

    // Resumed: the next frame shows the playfield as it was, but for the
    // rectangles that frame erases and draws.
    key(Qt::Key_P);
    const DirtyRectList erased = dirtyRects;
    frame();
    auto drawnByTheFrame = [&](int x, int y) {
        for (const DirtyRectList* list : {&erased, static_cast<const DirtyRectList*>(&dirtyRects)}) {
            for (int i = 0; i < list->count; ++i) {
                const DirtyRect& r = list->rects[static_cast<std::size_t>(i)];
                if (QRect(r.x, r.y, r.width, r.height).contains(x, y)) {
                    return true;
                }
            }
        }
        return false;
    };
    const QImage after = form_->canvas().surface.image();
    int differing = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x) {
            differing += !drawnByTheFrame(x, y) && after.pixel(x, y) != before.pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0) << "pixels the marker left behind";
}

// Under "PAUSE" the marker says how to go on: its frame holds two lines of
// the window's lettering.
TEST_F(Pause, MarkerSaysHowToGoOn)
{
    settings.background = false;
    startGame();
    playFrames(3);
    key(Qt::Key_P);
    frame();
    const QImage marked = form_->canvas().surface.image();
    int top = -1;
    int bottom = -1;
    for (int y = 35; y < marked.height(); ++y) {
        if ((marked.pixel(160, y) & 0xFFFFFFu) == aqua) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    ASSERT_GE(top, 0) << "no marker";
    const int lineHeight = QFontMetrics(form_->canvas().font()).height();
    EXPECT_GE(bottom - top, 2 * lineHeight) << "the frame holds one line only";
}

TEST_F(Pause, StartBeginsUnpaused)
{
    startGame();
    key(Qt::Key_P);
    ASSERT_TRUE(form_->playPause().paused());
    // The game ended in the frame P came in (P during its wait), then Retry and Start.
    gameOver = true;
    form_->Button3Click();
    form_->Button1Click();
    EXPECT_FALSE(form_->playPause().paused());
    EXPECT_FALSE(frame());
}

}  // namespace
}  // namespace zekra
