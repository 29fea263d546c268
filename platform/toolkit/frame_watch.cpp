#include "platform/toolkit/frame_watch.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>

namespace zekra::toolkit {

namespace {

constexpr int kLookEveryMs = 10;
// A loaded desktop may take seconds to frame a new window; the watch ends
// as soon as the window stands where it should, so waiting long costs nothing.
constexpr int kGiveUpAfterMs = 10000;

}  // namespace

QSize frameOf(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle()) {
        const QMargins margins = handle->frameMargins();
        return {margins.left() + margins.right(), margins.top() + margins.bottom()};
    }
    return window.frameGeometry().size() - window.geometry().size();
}

QPoint framePosition(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle()) {
        return handle->framePosition();
    }
    return window.frameGeometry().topLeft();
}

void moveFrame(QWidget& window, QPoint pos)
{
    // move() places the client area beside the frame the widget last saw;
    // make up for the difference to the frame the window system knows now.
    // (QWindow::setFramePosition would leave the placing to the window
    // manager, and openbox takes it as the client's place.)
    const QPoint seen = window.geometry().topLeft() - window.frameGeometry().topLeft();
    QPoint now = seen;
    if (const QWindow* handle = window.windowHandle()) {
        const QMargins margins = handle->frameMargins();
        now = {margins.left(), margins.top()};
    }
    window.move(pos + now - seen);
}

bool isFramed(QSize frame)
{
    return frame.width() >= 0 && frame.height() >= 0 && (frame.width() > 0 || frame.height() > 0);
}

void watchFrame(QWidget& window, std::function<bool(QSize frame)> settle)
{
    const QSize now = frameOf(window);
    if (isFramed(now) && settle(now)) {
        return;  // a frame known at once, as on the offscreen platform
    }
    auto* watch = new QTimer(&window);
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    QObject::connect(watch, &QTimer::timeout, &window, [&window, watch, since, settle = std::move(settle)] {
        const QSize frame = frameOf(window);
        const bool late = since->elapsed() > kGiveUpAfterMs;
        bool done = !window.isVisible();
        if (!done && isFramed(frame)) {
            done = settle(frame) || late;
        } else if (!done && late) {
            settle(QSize(0, 0));
            done = true;
        }
        if (done) {
            watch->stop();
            watch->deleteLater();
        }
    });
    watch->start(kLookEveryMs);
}

}  // namespace zekra::toolkit
