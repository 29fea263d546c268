#pragma once
// A held key repeats as presses only. X11 would send each repeat as a key-up
// and a key-down of one time stamp, which the toolkit pairs up only when
// both have arrived; a pair split by a busy server reached the game as a
// release. Asking the X server for detectable auto-repeat removes those
// key-ups; the presses that remain are marked as repeats here, by the key
// being down already.
//
// A key-up the toolkit hands to no window (one a modal dialog, opened by
// that very key's press, now blocks) must still end the hold, or the next
// press of that key reads as a repeat: so the window system's key-ups are
// watched too, before the toolkit picks a window for them.

#include <QHash>
#include <memory>

class QAbstractNativeEventFilter;
class QKeyEvent;

namespace zekra::toolkit {

// Asks the X server (when the program runs on one) to send no key-up for a
// held key's repeats. True when the server agreed.
bool askForDetectableAutoRepeat();

// The keys down, by their scan codes, seen from the events of the whole
// application.
class HeldKeys {
public:
    // Whether a key event repeats a key already down; notes presses and
    // releases.
    bool isRepeat(const QKeyEvent& event);
    // The window system's key events (server time in milliseconds), seen
    // in its order before the toolkit gives them to a window, if any.
    void noteKeyUp(quint32 scanCode, quint32 time);
    void noteKeyDown(quint32 scanCode, quint32 time);
    // The keyboard went to another program: its key-ups go there.
    void clear()
    {
        down_.clear();
        ups_.clear();
    }
    // The keyboard went to another window of ours: a key-up sent to the
    // window it left (a menu that closed on the press) may never arrive, so
    // only the keys the X server has down now stay down.
    void keepOnlyKeysDownNow();

private:
    // The window system's last two key-ups of a key: a key-down of the last
    // one's time makes it half of a server repeat pair, and the one before
    // is the last again.
    struct KeyUps {
        quint32 last = 0;
        quint32 before = 0;
        bool seen = false;
        bool seenBefore = false;
    };

    // Whether the key went up at or after its press at `since`, up to `now`.
    bool wentUpBetween(quint32 scanCode, quint32 since, quint32 now) const;

    QHash<quint32, quint32> down_;  // key down -> time of its latest press
    QHash<quint32, KeyUps> ups_;
};

// Feeds the X server's key-ups to `held` (through the application's native
// event filters; on other window systems it sees nothing).
std::unique_ptr<QAbstractNativeEventFilter> watchKeyUps(HeldKeys& held);

}  // namespace zekra::toolkit
