#include <gtest/gtest.h>

#include <QAction>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/application.h"
#include "platform/toolkit/error_box.h"
#include "platform/toolkit/form.h"
#include "scores/score_file.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/Unit3.h"
#include "shell/windows/Unit4.h"
#include "shell/windows/Unit2.h"
#include "shell/windows/Unit5.h"
#include "shell/windows/game_windows.h"
#include "tests/support/fake_clock.h"
#include "tests/support/game_folder.h"
#include "world/replay/replay_run.h"
#include "world/replay/trace.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {
namespace {

using testing::FakeClock;
using testing::TemporaryGameFolder;

class FrameTick : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolkit::setErrorBoxHandler([this](const QString& m) { errors_.push_back(m); });
        // All the windows, as the program has them (the dialogs made when
        // first needed): the game-over frame fills the BEST 5 table.
        windows_ = std::make_unique<GameWindows>();
        form_ = Form1;
        // The tests make the idle calls themselves.
        toolkit::Application::instance()->setIdleHandler({});
    }
    void TearDown() override
    {
        windows_.reset();
        toolkit::setErrorBoxHandler(nullptr);
    }

    void frame()
    {
        bool done = true;
        form_->appidle(done);
        EXPECT_FALSE(done);  // every call asks to be called again at once
    }

    TemporaryGameFolder folder_;
    FakeClock clock_{1000, 25};
    std::unique_ptr<GameWindows> windows_;
    TForm1* form_ = nullptr;
    std::vector<QString> errors_;
};

TEST_F(FrameTick, TitleAndGameOverFramesLeaveTheCountersAlone)
{
    for (bool title : {true, false}) {
        titleMode = title;
        gameOver = !title;
        frameNo = 33;
        invincible = 44;
        shotClock = 55;
        level = 66;
        const std::uint32_t before = lastTick;
        frame();
        EXPECT_EQ(frameNo, 33);
        EXPECT_EQ(invincible, 44);
        EXPECT_EQ(shotClock, 55);
        EXPECT_EQ(level, 66);
        EXPECT_GE(tickDiff(lastTick, before), title ? 20 : 25) << "title " << title;
    }
    // Game-over frames show End and Retry.
    EXPECT_FALSE(form_->Button2->isHidden());
    EXPECT_FALSE(form_->Button3->isHidden());
}

// Difference 73: the first title frame does not wait a title frame's pace
// from the window's creation; the ones after it keep the pace.
TEST_F(FrameTick, FirstTitleFrameIsShownAtOnceAndTheNextKeepThePace)
{
    ASSERT_TRUE(titleMode);
    FakeClock::setNow(lastTick);  // no time has passed since the creation
    FakeClock::setStep(1);
    const std::uint32_t created = lastTick;
    frame();
    EXPECT_LT(tickDiff(lastTick, created), 20);
    const std::uint32_t first = lastTick;
    frame();
    EXPECT_GE(tickDiff(lastTick, first), 20);
}

TEST_F(FrameTick, PlayFramesAdvanceTheCounters)
{
    form_->Button1Click();
    EXPECT_EQ(frameNo, 1);
    frame();
    EXPECT_EQ(frameNo, 2);
    EXPECT_EQ(invincible, 119);
    EXPECT_EQ(shotClock, 1);
    for (int i = 0; i < 148; ++i) {
        frame();
    }
    EXPECT_EQ(frameNo, 150);
    EXPECT_EQ(level, 4);  // +1 when the new frameNo is a multiple of 150
}

TEST_F(FrameTick, FirstPlayFrameAfterRetryIsFrameOne)
{
    form_->Button1Click();
    frame();
    frame();
    // A score below the whole table: the game over asks for no name.
    scoreRecord.hiScore = {50, 40, 30, 20, 10};
    lives = -1;
    frame();  // the game-over frame
    EXPECT_TRUE(gameOver);
    form_->Button3Click();  // Retry
    EXPECT_TRUE(titleMode);
    EXPECT_FALSE(gameOver);
    EXPECT_EQ(frameNo, 1);
    EXPECT_FALSE(form_->Button1->isHidden());
    EXPECT_TRUE(form_->Button2->isHidden());
    EXPECT_TRUE(form_->Button3->isHidden());
    frame();  // title
    EXPECT_EQ(frameNo, 1);
    form_->Button1Click();
    frame();
    EXPECT_EQ(frameNo, 2);
}

TEST_F(FrameTick, PlayWaitKeepsItsPaceAcrossATickWrap)
{
    form_->Button1Click();
    settings.frameInterval = 20;
    FakeClock::setNow(0xFFFFFFF5u);  // the counter wraps during the wait
    FakeClock::setStep(3);
    lastTick = 0xFFFFFFF5u;
    frame();
    // The wait ended once 20 ms had passed, read modulo 2^32.
    EXPECT_GE(tickDiff(lastTick, 0xFFFFFFF5u), 20);
    EXPECT_LE(tickDiff(lastTick, 0xFFFFFFF5u), 30);
}

TEST_F(FrameTick, StartInTheTitleWaitPlaysInTheSameCall)
{
    ASSERT_TRUE(titleMode);
    frame();  // the first title frame, which does not wait
    lastTick = FakeClock::now();
    FakeClock::setStep(2);  // the title wait needs several passes
    QMetaObject::invokeMethod(form_, [this] { form_->Button1Click(); }, Qt::QueuedConnection);
    frame();
    EXPECT_FALSE(titleMode);
    EXPECT_EQ(frameNo, 2);  // the play frame ran with frameNo 1
}

TEST_F(FrameTick, ChallengeModeRunsUnpacedButStampsLastTick)
{
    form_->Button1Click();
    settings.frameInterval = 0;
    FakeClock::setStep(1);
    const std::uint32_t before = FakeClock::now();
    frame();
    EXPECT_LT(tickDiff(lastTick, before), 10);
    EXPECT_GT(tickDiff(lastTick, before), 0);
    settings.frameInterval = 20;
}

// Whether anything is drawn in the window rows the waves use, noted at
// every reading of the tick counter.
class WaveOrder : public FrameTick {
protected:
    void SetUp() override
    {
        FrameTick::SetUp();
        FakeClock::setStep(4);
        FakeClock::onRead([this] { drawnAtRead_.push_back(waveDrawn()); });
        lastTick = FakeClock::now();
    }

    bool waveDrawn() const
    {
        const Surface& w = form_->canvas().surface;
        for (int r = 96; r < 184; ++r) {
            for (int c = 0; c < w.width(); ++c) {
                if (w.pixel(c, r) != black) {
                    return true;
                }
            }
        }
        return false;
    }

    std::vector<bool> drawnAtRead_;
};

TEST_F(WaveOrder, TitleWaitsBeforeDrawingAndStampsLastTickAfter)
{
    ASSERT_TRUE(titleMode);
    frame();  // the first title frame, which does not wait
    form_->canvas().surface.fill(black);
    drawnAtRead_.clear();
    const std::uint32_t start = lastTick;
    frame();
    ASSERT_GE(drawnAtRead_.size(), 2U);
    // Every reading but the last is the wait's, before any row was drawn.
    for (std::size_t k = 0; k + 1 < drawnAtRead_.size(); ++k) {
        EXPECT_FALSE(drawnAtRead_[k]) << "reading " << k;
    }
    EXPECT_TRUE(drawnAtRead_.back());
    EXPECT_EQ(lastTick, FakeClock::now() - 4) << "lastTick is the reading after the drawing";
    EXPECT_GT(lastTick - start, 20U) << "20 ms waited, then one more reading";
}

TEST_F(WaveOrder, GameOverDrawsThenWaits)
{
    titleMode = false;
    gameOver = true;
    const std::uint32_t start = lastTick;
    frame();
    ASSERT_FALSE(drawnAtRead_.empty());
    for (std::size_t k = 0; k < drawnAtRead_.size(); ++k) {
        EXPECT_TRUE(drawnAtRead_[k]) << "reading " << k << " came before the drawing";
    }
    EXPECT_GE(lastTick - start, 25U);
    EXPECT_EQ(lastTick, FakeClock::now() - 4) << "lastTick is read afresh after the wait";
}

// The frame tick and the replay tool run the same world frame: from one
// seed and the same keys, frame after frame, the world is the same.
TEST_F(FrameTick, PlayFramesMatchTheReplayToolFrameForFrame)
{
    constexpr int kFrames = 400;
    const auto keysIn = [](int n) -> std::uint16_t {
        return n < 60 ? 16 + 8 : n < 200 ? 16 + 4 : n < 300 ? 16 + 1 : 16;  // fire, and steer a while
    };
    const auto reset = [] {
        settings.powerInterval = 90;  // power-ups and weapon changes too
        keys = 0;
        resetWorldWithSeed(lastTick, 2024);
        placePlayerShip();
        titleMode = false;
        lives = 1000;  // no game over, whose dialogs would wait for a player
    };
    form_->Button1Click();
    reset();
    replay::TraceBuffer byFrameTick;
    for (int n = 1; n <= kFrames; ++n) {
        keys = keysIn(n);
        const std::int32_t f = frameNo;
        frame();
        replay::appendTraceLine(byFrameTick, f, nullptr);
    }
    reset();
    replay::TraceBuffer byReplay;
    for (int n = 1; n <= kFrames; ++n) {
        keys = keysIn(n);
        const std::int32_t f = frameNo;
        replay::playWorldFrame();
        replay::appendTraceLine(byReplay, f, nullptr);
    }
    EXPECT_GT(score, 0) << "the run should have shot something down";
    EXPECT_EQ(byFrameTick.view(), byReplay.view());
    settings = GameSettings{};
}

// A dialog asked for from the menu while a play frame waits opens once that
// frame has ended, not inside its wait: the frames behind it follow one
// another whole.
TEST_F(FrameTick, DialogAskedForDuringAPlayFrameOpensWhenTheFrameHasEnded)
{
    struct Case {
        const char* name;
        QAction* TForm1::*item;
        QWidget* (*dialog)();
    };
    const Case cases[] = {
        {"difficulty", &TForm1::K1, []() -> QWidget* { return nani; }},
        {"BEST 5", &TForm1::BEST51, []() -> QWidget* { return HIGHSC; }},
        {"help", &TForm1::Show1, []() -> QWidget* { return helpf; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form_->Button1Click();
        lastTick = FakeClock::now();
        FakeClock::setStep(2);  // the play wait needs several passes
        const std::int32_t before = frameNo;
        std::int32_t openedAt = -1;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // The command makes the dialogs when none is made yet.
            if (QWidget* d = c.dialog(); d != nullptr && d->isVisible()) {
                openedAt = frameNo;
                static_cast<toolkit::Form*>(d)->setModalResult(toolkit::mrOk);
            }
        });
        watch.start();
        QAction* item = form_->*c.item;
        QMetaObject::invokeMethod(form_, [item] { item->trigger(); }, Qt::QueuedConnection);
        frame();
        EXPECT_EQ(openedAt, before + 1) << "the frame's counters had run when the dialog opened";
        EXPECT_FALSE(c.dialog()->isVisible());

        // Outside a frame the dialog opens at once.
        openedAt = -1;
        QMetaObject::invokeMethod(form_, [item] { item->trigger(); }, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        EXPECT_EQ(openedAt, before + 1);
    }
}

// Idle calls go on inside a modal display, from the modal level only.
TEST(ModalIdle, IdleCallsRunInsideAModalDialogAndRestOutside)
{
    auto* app = toolkit::Application::instance();
    std::vector<int> levels;
    toolkit::Form dialog;
    bool openFromIdle = true;
    app->setIdleHandler([&](bool& done) {
        levels.push_back(app->idleLevel());
        if (openFromIdle) {  // opened in the middle of a frame, as from its wait
            openFromIdle = false;
            dialog.showModal();
        } else if (app->idleLevel() == 1 && levels.size() > 20) {
            dialog.setModalResult(toolkit::mrOk);
        }
        done = false;
    });
    QTimer::singleShot(2000, &dialog, [&] { dialog.setModalResult(toolkit::mrCancel); });
    // Run the main loop until the dialog has closed and a few calls followed.
    QEventLoop loop;
    QTimer::singleShot(0, [&] {
        while (openFromIdle || levels.size() < 30) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        loop.quit();
    });
    loop.exec();
    app->setIdleHandler({});
    ASSERT_GT(levels.size(), 21u);
    EXPECT_EQ(levels.front(), 0);
    for (std::size_t i = 1; i <= 20; ++i) {
        EXPECT_EQ(levels[i], 1) << "call " << i << " while the dialog was open";
    }
    EXPECT_EQ(dialog.modalResult(), toolkit::mrOk);
}

}  // namespace
}  // namespace zekra
