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
    int framesBehindOpenDialog = 0;
    int framesWithoutDialog = 0;
    app->setIdleHandler([&](bool& done) {
        done = false;  // a game that keeps playing
        if (open != nullptr && open->isVisible()) {
            ++framesBehindOpenDialog;
        } else {
            ++framesWithoutDialog;
        }
    });

    for (const char* object : {"nani", "haik", "spr", "Form8", "helpf", "AboutBox"}) {
        SCOPED_TRACE(object);
        auto dialog = makeDialog(object);
        open = dialog.get();
        framesBehindOpenDialog = 0;
        QTimer::singleShot(100, dialog.get(), [&] { dialog->close(); });
        dialog->showModal();
        EXPECT_GT(framesBehindOpenDialog, 20);

        // Closed: the frames go on in the outer loop.
        framesWithoutDialog = 0;
        QEventLoop outer;
        QTimer::singleShot(50, &outer, &QEventLoop::quit);
        outer.exec();
        EXPECT_GT(framesWithoutDialog, 10);
        open = nullptr;
    }
    app->setIdleHandler({});
}

}  // namespace
}  // namespace zekra::test
