#include "shell/input/pad_input.h"

#include <QApplication>
#include <QWidget>

#include "world/player.h"

namespace zekra {

namespace {

// With a controller plugged in it is read well inside every frame; without
// one, only often enough to notice a controller being plugged in.
constexpr int kPollWithPadMs = 4;
constexpr int kPollWithoutPadMs = 250;

std::uint16_t keyOf(input::PadControl control)
{
    switch (control) {
    case input::padUp: return vkUp;
    case input::padDown: return vkDown;
    case input::padLeft: return vkLeft;
    case input::padRight: return vkRight;
    case input::padFire: return vkSpace;
    case input::padStart:
    case input::padPause: break;
    }
    return 0;
}

}  // namespace

PadInput::PadInput(QWidget* window, std::function<void()> pressStart, std::function<void()> pause)
    : window_(window), pressStart_(std::move(pressStart)), pause_(std::move(pause))
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
}

void PadInput::start()
{
    pads_.start();
    if (pads_.ready() && !timer_.isActive()) {
        timer_.start(kPollWithoutPadMs);
    }
}

void PadInput::poll()
{
    if (polling_) {
        return;  // one reading at a time: SDL's queue is read in order
    }
    polling_ = true;
    ++readings_;
    pads_.poll([this](input::PadControl control, bool held) { onChange(control, held); });
    polling_ = false;
    const int interval = pads_.openCount() > 0 ? kPollWithPadMs : kPollWithoutPadMs;
    if (pads_.ready() && timer_.interval() != interval) {
        timer_.start(interval);
    }
}

bool PadInput::windowTakesInput() const
{
    return window_ != nullptr && window_->isActiveWindow() && QApplication::activeModalWidget() == nullptr;
}

// Difference 33: game controllers act on the key bits and the Start buttons.
void PadInput::onChange(input::PadControl control, bool held)
{
    if (control == input::padStart || control == input::padPause) {
        const auto& command = control == input::padStart ? pressStart_ : pause_;
        if (held && windowTakesInput() && command) {
            command();
        }
        return;
    }
    // A press reaches the game only where a key press would; a release
    // always lets go of what this pad's press set, so a bit never sticks
    // because the window lost the keyboard in between.
    if (held) {
        if (windowTakesInput()) {
            pressKey(keyOf(control));
            passedOn_ |= control;
        }
    } else if ((passedOn_ & control) != 0) {
        releaseKey(keyOf(control));
        passedOn_ &= ~static_cast<unsigned>(control);
    }
}

}  // namespace zekra
