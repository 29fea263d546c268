#pragma once
// A held key repeats as presses only. X11 would send each repeat as a key-up
// and a key-down of one time stamp, which the toolkit pairs up only when
// both have arrived; a pair split by a busy server reached the game as a
// release. Asking the X server for detectable auto-repeat removes those
// key-ups; the presses that remain are marked as repeats here, by the key
// being down already.

#include <QSet>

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
    // The keyboard went to another program: its key-ups go there.
    void clear() { down_.clear(); }
    // The keyboard went to another window of ours: a key-up sent to the
    // window it left (a menu that closed on the press) may never arrive, so
    // only the keys the X server has down now stay down.
    void keepOnlyKeysDownNow();

private:
    QSet<quint32> down_;
};

}  // namespace zekra::toolkit
