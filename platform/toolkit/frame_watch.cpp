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
// A window manager may still move a window it has just framed after the
// window first stands right (openbox, busy, kept the client's place and
// shifted the frame by its own size); the watch ends once the window has
// stood right this long.
constexpr int kStandStillMs = 300;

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
    const bool standsNow = isFramed(now) && settle(now);
    if (standsNow && window.windowHandle() == nullptr) {
        return;  // no window system to move it later
    }
    auto* watch = new QTimer(&window);
    auto since = std::make_shared<QElapsedTimer>();
    auto standing = std::make_shared<QElapsedTimer>();
    since->start();
    if (standsNow) {
        standing->start();
    }
    QObject::connect(watch, &QTimer::timeout, &window, [&window, watch, since, standing, settle = std::move(settle)] {
        const QSize frame = frameOf(window);
        const bool late = since->elapsed() > kGiveUpAfterMs;
        bool done = !window.isVisible();
        if (!done && isFramed(frame)) {
            if (!settle(frame)) {
                standing->invalidate();
            } else if (!standing->isValid()) {
                standing->start();
            }
            done = late || (standing->isValid() && standing->elapsed() >= kStandStillMs);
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
