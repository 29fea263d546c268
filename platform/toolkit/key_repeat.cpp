#include "platform/toolkit/key_repeat.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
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
    const auto time = static_cast<quint32>(event.timestamp());
    const auto held = down_.constFind(code);
    const bool repeat = event.isAutoRepeat() || (held != down_.cend() && !wentUpBetween(code, *held, time));
    down_.insert(code, time);
    return repeat;
}

void HeldKeys::noteKeyUp(quint32 scanCode, quint32 time)
{
    KeyUps& ups = ups_[scanCode];
    ups.before = ups.last;
    ups.seenBefore = ups.seen;
    ups.last = time;
    ups.seen = true;
}

void HeldKeys::noteKeyDown(quint32 scanCode, quint32 time)
{
    const auto ups = ups_.find(scanCode);
    if (ups != ups_.end() && ups->seen && ups->last == time) {
        ups->last = ups->before;
        ups->seen = ups->seenBefore;
        ups->seenBefore = false;
    }
}

bool HeldKeys::wentUpBetween(quint32 scanCode, quint32 since, quint32 now) const
{
    const auto ups = ups_.constFind(scanCode);
    // Server times wrap: compare differences.
    return ups != ups_.cend() && ups->seen && static_cast<qint32>(ups->last - since) >= 0 &&
           static_cast<qint32>(now - ups->last) >= 0;
}

namespace {

class KeyUpWatch : public QAbstractNativeEventFilter {
public:
    explicit KeyUpWatch(HeldKeys& held) : held_(held) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int type = event->response_type & 0x7f;
        if (type == XCB_KEY_RELEASE || type == XCB_KEY_PRESS) {
            // A press and a release have the same layout.
            const auto* key = static_cast<const xcb_key_press_event_t*>(message);
            if (type == XCB_KEY_RELEASE) {
                held_.noteKeyUp(key->detail, key->time);
            } else {
                held_.noteKeyDown(key->detail, key->time);
            }
        }
        return false;  // the toolkit handles it as ever
    }

private:
    HeldKeys& held_;
};

}  // namespace

std::unique_ptr<QAbstractNativeEventFilter> watchKeyUps(HeldKeys& held)
{
    return std::make_unique<KeyUpWatch>(held);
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
        const quint32 code = it.key();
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
