#include "platform/toolkit/key_repeat.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <iterator>

namespace zekra::toolkit {

bool HeldKeys::isRepeat(const QKeyEvent& event)
{
    const quint32 code = event.nativeScanCode();
    if (event.type() == QEvent::KeyRelease) {
        if (!event.isAutoRepeat()) {
            down_.remove(code);
        }
        return event.isAutoRepeat();
    }
    if (code == 0) {
        return event.isAutoRepeat();  // a made-up event with no key behind it
    }
    const bool repeat = event.isAutoRepeat() || down_.contains(code);
    down_.insert(code);
    return repeat;
}

}  // namespace zekra::toolkit

// Xlib last: its macros (KeyPress, KeyRelease) would hide the toolkit's names.
#include <X11/XKBlib.h>

namespace zekra::toolkit {

namespace {

Display* x11Display()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->display() : nullptr;
}

}  // namespace

void HeldKeys::keepOnlyKeysDownNow()
{
    Display* display = x11Display();
    if (display == nullptr || down_.isEmpty()) {
        return;  // elsewhere no key-up is ever missed this way
    }
    char keys[32] = {};
    XQueryKeymap(display, keys);
    for (auto it = down_.begin(); it != down_.end();) {
        const quint32 code = *it;
        const bool down = code < 256 && (keys[code / 8] & (1 << (code % 8))) != 0;
        it = down ? std::next(it) : down_.erase(it);
    }
}

// Difference 38: a held key's repeats never reach the game as a key-up.
bool askForDetectableAutoRepeat()
{
    Display* display = x11Display();
    if (display == nullptr) {
        return false;  // not X11: the window system repeats presses only
    }
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
    XFlush(display);
    return supported == True;
}

}  // namespace zekra::toolkit
