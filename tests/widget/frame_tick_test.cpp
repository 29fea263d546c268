#include <gtest/gtest.h>

#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "platform/toolkit/application.h"
#include "platform/toolkit/error_box.h"
#include "platform/toolkit/form.h"
#include "scores/score_file.h"
#include "shell/Unit1.h"
#include "shell/Unit3.h"
#include "shell/Unit4.h"
#include "shell/game_windows.h"
#include "test_support.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {
namespace {

using testing::FakeTicks;
using testing::TemporaryGameFolder;

class FrameTick : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolkit::setErrorBoxHandler([this](const QString& m) { errors_.push_back(m); });
        // All nine, as the program has them: the game-over frame fills the
        // BEST 5 table.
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
    FakeTicks ticks_{1000, 25};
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
    FakeTicks::now() = 0xFFFFFFF5u;  // the counter wraps during the wait
    FakeTicks::stepSize() = 3;
    lastTick = 0xFFFFFFF5u;
    frame();
    // The wait ended once 20 ms had passed, read modulo 2^32.
    EXPECT_GE(tickDiff(lastTick, 0xFFFFFFF5u), 20);
    EXPECT_LE(tickDiff(lastTick, 0xFFFFFFF5u), 30);
}

TEST_F(FrameTick, StartDuringTheTitleWaitRunsTheFirstPlayFrameInTheSameCall)
{
    ASSERT_TRUE(titleMode);
    lastTick = FakeTicks::now();
    FakeTicks::stepSize() = 2;  // the title wait needs several passes
    QMetaObject::invokeMethod(form_, [this] { form_->Button1Click(); }, Qt::QueuedConnection);
    frame();
    EXPECT_FALSE(titleMode);
    EXPECT_EQ(frameNo, 2);  // the play frame ran with frameNo 1
}

TEST_F(FrameTick, ChallengeModeRunsUnpacedButStampsLastTick)
{
    form_->Button1Click();
    settings.frameInterval = 0;
    FakeTicks::stepSize() = 1;
    const std::uint32_t before = FakeTicks::now();
    frame();
    EXPECT_LT(tickDiff(lastTick, before), 10);
    EXPECT_GT(tickDiff(lastTick, before), 0);
    settings.frameInterval = 20;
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
