// What the client area hands to the window system: at most once per
// display refresh however fast the frames come, always the last picture
// drawn, and everything drawn before a wait or a dialog at once.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/kernel/tick_counter.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/form.h"
#include "shell/windows/pieces/client_area.h"

namespace zekra {
namespace {

// The screen as the client area's paint events leave it: each paints its
// region from the surface as it is at that moment. It starts as the surface
// is, wholly shown.
class ScreenWatch : public QObject {
public:
    explicit ScreenWatch(ClientArea& area) : area_(area), screen_(area.canvas().surface.image().copy())
    {
        clock_.start();
        area.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            QPainter painter(&screen_);
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) {
                painter.drawImage(r, area_.canvas().surface.image(), r);
            }
            paintTimes_.push_back(clock_.nsecsElapsed() / 1000);
        }
        return false;
    }

    bool showsTheSurface() const { return screen_ == area_.canvas().surface.image(); }
    const std::vector<qint64>& paintTimes() const { return paintTimes_; }  // microseconds

private:
    ClientArea& area_;
    QImage screen_;
    QElapsedTimer clock_;
    std::vector<qint64> paintTimes_;
};

class Presentation : public ::testing::Test {
protected:
    void SetUp() override
    {
        area_.setClientSize(320, 420);
        area_.show();
        QElapsedTimer deadline;
        deadline.start();
        while ((area_.windowHandle() == nullptr || !area_.windowHandle()->isExposed()) && deadline.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        ASSERT_TRUE(area_.windowHandle()->isExposed());
        area_.presentNow();
        QCoreApplication::processEvents();
        ASSERT_GE(area_.refreshInterval(), 4) << "fixture: the tests need a refresh of 4 ms or more";
    }

    // A frame as the game draws it: a few rectangles that move every frame.
    void drawFrame(int n)
    {
        Surface& s = area_.canvas().surface;
        fillRect(s, (n * 7) % 280, 40 + (n * 13) % 300, 40, 30, RasterOp::blackness);
        for (int k = 0; k < 5; ++k) {
            s.setPixel((n * 31 + k * 50) % 320, (n * 17 + k * 70) % 420, static_cast<Colour>(0x010203 * (n % 80) + k));
        }
        fillRect(s, (n * 11) % 300, (n * 5) % 400, 16, 16, RasterOp::blackness);
        s.setPixel((n * 11) % 300, (n * 5) % 400, aqua);
    }

    ClientArea area_{nullptr};
};

TEST_F(Presentation, FramesFasterThanTheDisplayAreShownAtItsPaceAndTheLastIsShownLate)
{
    ScreenWatch watch(area_);
    QElapsedTimer clock;
    clock.start();
    int frames = 0;
    // Challenge mode: one frame per turn of the event loop, for 120 ms.
    while (clock.elapsed() < 120) {
        drawFrame(frames++);
        QCoreApplication::processEvents();
    }
    drawFrame(frames++);
    const std::size_t paintsBeforeTheLast = watch.paintTimes().size();
    // The last frame comes to the screen by itself within a refresh.
    QElapsedTimer deadline;
    deadline.start();
    while (!watch.showsTheSurface() && deadline.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_TRUE(watch.showsTheSurface()) << "the last picture was never shown";
    EXPECT_GT(watch.paintTimes().size(), paintsBeforeTheLast);

    const std::vector<qint64>& times = watch.paintTimes();
    ASSERT_GE(times.size(), 2u);
    EXPECT_LT(times.size(), static_cast<std::size_t>(frames) / 4) << "painted nearly every frame";
    const qint64 interval = area_.refreshInterval() * 1000;
    qint64 shortest = interval;
    for (std::size_t i = 1; i < times.size(); ++i) {
        shortest = std::min(shortest, times[i] - times[i - 1]);
    }
    EXPECT_GE(shortest, interval - 1000) << "microseconds between two paints, of " << times.size();
}

TEST_F(Presentation, WhatWasDrawnIsShownAsAWaitBegins)
{
    ScreenWatch watch(area_);
    drawFrame(1);
    area_.presentNow();
    drawFrame(2);  // a refresh has not passed: this frame would wait for the pace
    ASSERT_FALSE(watch.showsTheSurface());
    bool shownInTheWait = false;
    // Due before the pace's own timer, so it runs first inside the wait.
    QTimer::singleShot(0, [&] { shownInTheWait = watch.showsTheSurface(); });
    toolkit::waitTicks(tickCount(), 3);
    EXPECT_TRUE(shownInTheWait);
}

TEST_F(Presentation, WhatWasDrawnIsShownBehindADialog)
{
    ScreenWatch watch(area_);
    drawFrame(1);
    area_.presentNow();
    drawFrame(2);
    ASSERT_FALSE(watch.showsTheSurface());
    toolkit::Form dialog;
    bool shownBehind = false;
    QTimer::singleShot(0, &dialog, [&] {
        shownBehind = watch.showsTheSurface();
        dialog.setModalResult(toolkit::mrOk);
    });
    dialog.showModal();
    EXPECT_TRUE(shownBehind);
}

}  // namespace
}  // namespace zekra
