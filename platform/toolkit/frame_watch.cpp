#include "platform/toolkit/frame_watch.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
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
    return window.frameGeometry().size() - window.geometry().size();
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
