// The game goes on behind an open dialog: its modal loop keeps calling the
// idle handler, and the outer loop takes over again once it closes.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "platform/toolkit/application.h"
#include "tests/widget/dialog_fixture.h"

namespace zekra::test {
namespace {

TEST(DialogFrames, FramesRunWhileEachDialogIsOpen)
{
    auto* app = toolkit::Application::instance();
    ASSERT_NE(app, nullptr);
    toolkit::Form* open = nullptr;
    QEventLoop* outer = nullptr;
    int framesBehindOpenDialog = 0;
    int framesWithoutDialog = 0;
    // Counted frames end each phase, so a loaded machine only makes it slower;
    // the timers below are only a safety net.
    app->setIdleHandler([&](bool& done) {
        done = false;  // a game that keeps playing
        if (open != nullptr && open->isVisible()) {
            if (++framesBehindOpenDialog == 25) {
                open->close();
            }
        } else if (++framesWithoutDialog == 15 && outer != nullptr) {
            outer->quit();
        }
    });

    for (const char* object : {"nani", "haik", "spr", "Form8", "helpf", "AboutBox", "controlsDialog"}) {
        SCOPED_TRACE(object);
        auto dialog = makeDialog(object);
        open = dialog.get();
        framesBehindOpenDialog = 0;
        QTimer::singleShot(5000, dialog.get(), [&] { dialog->close(); });
        dialog->showModal();
        EXPECT_GT(framesBehindOpenDialog, 20);

        // Closed: the frames go on in the outer loop.
        framesWithoutDialog = 0;
        open = nullptr;
        QEventLoop loop;
        outer = &loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        outer = nullptr;
        EXPECT_GT(framesWithoutDialog, 10);
    }
    app->setIdleHandler({});
}

}  // namespace
}  // namespace zekra::test
