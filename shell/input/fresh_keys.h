#pragma once
// Keeps a key that was already down when a dialog opened from acting in it:
// its auto-repeats and its key-up are dropped until it is pressed afresh
// there. A player still holding fire when the last ship is lost types no
// spaces into the name.

#include <QHash>
#include <QObject>
#include <QSet>

class QWidget;

namespace zekra {

class FreshKeysOnly : public QObject {
public:
    explicit FreshKeysOnly(QObject* parent) : QObject(parent) {}

    // Filters the key events of this control.
    void watch(QWidget* control);
    // The dialog opens: no key has been pressed in it yet.
    void reset()
    {
        pressedHere_.clear();
        heldUntil_.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<int> pressedHere_;
    QHash<int, quint64> heldUntil_;  // last key-up seen of a key held from before
};

}  // namespace zekra
