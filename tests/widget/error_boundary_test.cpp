// One error boundary for every handler that an event runs: the error is
// shown in the error box, the rest of the handler is skipped, and the
// program carries on. Frames rest while the box is up.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "platform/toolkit/application.h"
#include "platform/toolkit/error_box.h"
#include "shell/windows/Unit3.h"
#include "shell/windows/game_windows.h"
#include "tests/support/game_folder.h"

namespace zekra {
namespace {

class ErrorBoundary : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolkit::setErrorBoxHandler([this](const QString& m) {
            errors_.push_back(m.toStdString());
            if (whileShown_) {
                whileShown_();
            }
        });
    }
    void TearDown() override
    {
        toolkit::Application::instance()->setIdleHandler({});
        toolkit::setErrorBoxHandler(nullptr);
    }

    // Runs the event loop until `until` holds or two seconds have passed.
    static bool runUntil(const std::function<bool()>& until)
    {
        QElapsedTimer clock;
        clock.start();
        while (!until() && clock.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return until();
    }

    std::vector<std::string> errors_;
    std::function<void()> whileShown_;
};

TEST_F(ErrorBoundary, AClickHandlerErrorIsShownAndTheNextClickWorks)
{
    QPushButton button;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        if (clicks == 1) {
            throw std::runtime_error("Disk full");
        }
    });
    for (int i = 0; i < 2; ++i) {
        QMetaObject::invokeMethod(&button, &QPushButton::click, Qt::QueuedConnection);
    }
    ASSERT_TRUE(runUntil([&] { return clicks == 2; }));
    EXPECT_EQ(errors_, (std::vector<std::string>{"Disk full."}));
}

TEST_F(ErrorBoundary, AnErrorOfNoStandardKindIsShownToo)
{
    QTimer::singleShot(0, [] { throw 42; });
    ASSERT_TRUE(runUntil([&] { return !errors_.empty(); }));
    EXPECT_EQ(errors_, (std::vector<std::string>{"Unknown error."}));
}

// A real handler's error: the BEST 5 command while the table is already up
// cannot show it modally a second time.
TEST_F(ErrorBoundary, TheMenuCommandsErrorReachesTheBox)
{
    testing::TemporaryGameFolder folder;
    GameWindows windows;
    windows.makeDialogs();
    toolkit::Application::instance()->setIdleHandler({});
    HIGHSC->show();
    QMetaObject::invokeMethod(Form1->BEST51, &QAction::trigger, Qt::QueuedConnection);
    ASSERT_TRUE(runUntil([&] { return !errors_.empty(); }));
    EXPECT_EQ(errors_, (std::vector<std::string>{"Cannot make a visible window modal."}));
    HIGHSC->hide();
}

TEST_F(ErrorBoundary, AFrameErrorEndsTheFrameAndFramesRestWhileTheBoxIsUp)
{
    auto* app = toolkit::Application::instance();
    int calls = 0;
    int afterTheError = 0;
    app->setIdleHandler([&](bool& done) {
        ++calls;
        if (calls == 1) {
            throw std::logic_error("Frame failed");
        }
        done = false;
    });
    int callsWhileShown = -1;
    whileShown_ = [&] {
        // The box's own loop: messages are handled, no frame runs.
        const int before = calls;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 100) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        callsWhileShown = calls - before;
    };
    ASSERT_TRUE(runUntil([&] { return calls > 5; }));
    afterTheError = calls - 1;
    EXPECT_EQ(errors_, (std::vector<std::string>{"Frame failed."}));
    EXPECT_EQ(callsWhileShown, 0);
    EXPECT_GT(afterTheError, 0) << "frames go on once the box is closed";
    EXPECT_EQ(app->idleLevel(), -1) << "the failed call left its level";
}

}  // namespace
}  // namespace zekra
