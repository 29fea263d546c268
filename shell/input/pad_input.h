#pragma once
// Game controllers as the main window's keys: a pad's steering and fire act
// on the key bits exactly as the matching keys do, the button chosen for it
// presses the Start! or Retry button, whichever is shown, and another pauses.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "platform/input/game_pads.h"

class QWidget;

namespace zekra {

class PadInput : public QObject {
public:
    // `window` is the main window: a pad reaches the game only while that
    // window has the keyboard, as the keys do. `pressStart` presses the
    // shown button, `pause` pauses and resumes play.
    PadInput(QWidget* window, std::function<void()> pressStart, std::function<void()> pause);

    // Brings up the controllers and their timer. The main window calls it
    // once its first frame is on the screen: the controller layer takes
    // milliseconds to start, which the first frame need not wait for.
    void start();

    // Reads the controllers now. The frame tick calls it at the start of
    // every frame; a timer of its own reads them between frames and during
    // the frame waits.
    void poll();

    int padCount() const { return pads_.openCount(); }
    input::GamePads& pads() { return pads_; }
    // Readings so far (tests count them).
    std::uint64_t readings() const { return readings_; }

private:
    void onChange(input::PadControl control, bool held);
    bool windowTakesInput() const;

    input::GamePads pads_;
    QPointer<QWidget> window_;
    std::function<void()> pressStart_;
    std::function<void()> pause_;
    QTimer timer_;
    // The key bits this program's pads have set and not yet released.
    unsigned passedOn_ = 0;
    bool polling_ = false;
    std::uint64_t readings_ = 0;
};

}  // namespace zekra
