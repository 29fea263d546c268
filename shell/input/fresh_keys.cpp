#include "shell/input/fresh_keys.h"

#include <QKeyEvent>
#include <QWidget>

namespace zekra {

void FreshKeysOnly::watch(QWidget* control)
{
    control->installEventFilter(this);
}

bool FreshKeysOnly::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return QObject::eventFilter(watched, event);
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const int code = key.key();
    if (pressedHere_.contains(code)) {
        if (type == QEvent::KeyRelease && !key.isAutoRepeat()) {
            pressedHere_.remove(code);
        }
        return false;
    }
    if (type == QEvent::KeyRelease) {
        // The key-up of a key held from before, or half of a repeat.
        heldUntil_[code] = key.timestamp();
        return true;
    }
    // X11 repeats a held key as a key-up and a key-down of one time stamp;
    // the toolkit does not always see them as a pair, so compare the times.
    const auto lastUp = heldUntil_.constFind(code);
    if (key.isAutoRepeat() || (lastUp != heldUntil_.cend() && *lastUp == key.timestamp())) {
        return true;
    }
    pressedHere_.insert(code);
    return false;
}

}  // namespace zekra
