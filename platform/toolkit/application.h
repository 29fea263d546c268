#pragma once
// The application object of the window toolkit: the message loop with an
// idle handler, key preview for one window, "handle all pending messages",
// and the waits that keep handling messages without burning the processor.

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/toolkit/key_repeat.h"

class QKeyEvent;
class QTimer;

namespace zekra::toolkit {

// Called whenever the message loop finds no message waiting, also inside
// every modal display. Setting done to true lets the loop sleep until the
// next message arrives.
using IdleHandler = std::function<void(bool& done)>;

// Sees a key event of the preview window before the focused control does.
// Returns true when the key is the window's alone: the focused control then
// never sees it (the menu bar still does, for its own keyboard navigation).
using KeyHook = std::function<bool(QKeyEvent& event)>;

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;

    static Application* instance();

    // An empty handler removes the idle calls.
    void setIdleHandler(IdleHandler handler);

    // Shows the main window and runs the message loop until it closes.
    int run(QWidget& mainWindow);

    void setKeyPreview(QWidget* window, KeyHook keyDown, KeyHook keyUp);

    // Called by the modal display: each modal level gets an idle timer of
    // its own, and the outer one rests meanwhile.
    void enterModalLevel();
    void leaveModalLevel();

    // Called by the error box: no idle call is made between a hold and its
    // release (holds nest).
    void holdIdleCalls();
    void releaseIdleCalls();

    // Number of calls of the idle handler so far (tests count frames).
    std::uint64_t idleCalls() const { return idleCalls_; }
    // The modal level (0 = the main loop) whose loop makes the current idle
    // call, or -1 outside one.
    int idleLevel() const { return idleLevel_; }

protected:
    // The program's one error boundary: an exception that a handler of any
    // dispatched event raises (a click, a menu command, a key, a frame of the
    // idle handler) ends that handler and is shown in the error box, and the
    // program carries on.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool dispatch(QObject* receiver, QEvent* event);
    bool dispatchKey(QObject* receiver, QKeyEvent& key);
    void pushIdleTimer();
    void popIdleTimer();
    void onIdleTimer(QTimer* timer);

    IdleHandler idle_;
    std::vector<QTimer*> idleTimers_;
    std::vector<QTimer*> sleeping_;  // timers resting because the handler said done
    QPointer<QWidget> previewWindow_;
    KeyHook keyDown_;
    KeyHook keyUp_;
    std::uint64_t idleCalls_ = 0;
    int idleLevel_ = -1;
    int idleHolds_ = 0;
    HeldKeys heldKeys_;
    std::unique_ptr<QAbstractNativeEventFilter> keyUpWatch_;
};

// Handles every pending message and returns; never calls the idle handler.
void processMessages();

// Keeps handling messages until the tick counter has run at least `n`
// milliseconds past `since` (a wrapping difference read as signed). Blocks in
// the event loop until the first event or the deadline instead of spinning.
void waitTicks(std::uint32_t since, std::int32_t n);

// Width in pixels of the primary screen.
int screenWidth();

}  // namespace zekra::toolkit
