#include "platform/toolkit/application.h"

#include <QAbstractNativeEventFilter>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/kernel/tick_counter.h"
#include "platform/toolkit/error_box.h"
#include "platform/toolkit/presentation.h"
#include "platform/toolkit/start_up.h"

#include <algorithm>

namespace zekra::toolkit {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // The menu bar stays in the window, as the window's size and the
    // dialogs' places count on; asking the desktop for a global menu bar
    // instead would also wait for the session bus on the main thread before
    // the first frame.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
    readOverflowArrowsWhenDrawn();
    askForDetectableAutoRepeat();
    keyUpWatch_ = watchKeyUps(heldKeys_);
    installNativeEventFilter(keyUpWatch_.get());
    QObject::connect(this, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            heldKeys_.clear();
        }
    });
    QObject::connect(this, &QGuiApplication::focusWindowChanged, this, [this] { heldKeys_.keepOnlyKeysDownNow(); });
}

// The idle timers are the application's children and go with it.
Application::~Application() = default;

Application* Application::instance()
{
    // A plain QApplication (the refusal box before the game starts) is not ours.
    return dynamic_cast<Application*>(QCoreApplication::instance());
}

void Application::setIdleHandler(IdleHandler handler)
{
    idle_ = std::move(handler);
    if (!idle_) {
        return;  // the timers stop at their next firing
    }
    if (idleTimers_.empty()) {
        pushIdleTimer();
    } else {
        idleTimers_.back()->start();
    }
}

int Application::run(QWidget& mainWindow)
{
    mainWindow.show();
    return exec();
}

void Application::setKeyPreview(QWidget* window, KeyHook keyDown, KeyHook keyUp)
{
    previewWindow_ = window;
    keyDown_ = std::move(keyDown);
    keyUp_ = std::move(keyUp);
}

void Application::pushIdleTimer()
{
    auto* timer = new QTimer(this);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer] { onIdleTimer(timer); });
    idleTimers_.push_back(timer);
    timer->start();
}

void Application::popIdleTimer()
{
    QTimer* timer = idleTimers_.back();
    idleTimers_.pop_back();
    std::erase(sleeping_, timer);
    timer->deleteLater();
}

void Application::enterModalLevel()
{
    if (!idle_) {
        return;  // no idle handler installed: modal loops run without one too
    }
    if (!idleTimers_.empty()) {
        idleTimers_.back()->stop();
    }
    pushIdleTimer();
}

void Application::leaveModalLevel()
{
    if (!idle_ || idleTimers_.empty()) {
        return;
    }
    popIdleTimer();
    if (!idleTimers_.empty()) {
        idleTimers_.back()->start();
    }
}

void Application::holdIdleCalls()
{
    ++idleHolds_;
}

void Application::releaseIdleCalls()
{
    if (--idleHolds_ == 0 && idle_ && !idleTimers_.empty()) {
        idleTimers_.back()->start();
    }
}

void Application::onIdleTimer(QTimer* timer)
{
    if (!idle_ || idleHolds_ > 0) {
        timer->stop();  // a release starts it again
        std::erase(sleeping_, timer);
        return;
    }
    ++idleCalls_;
    // An error raised in a frame leaves it through here to notify(), which
    // shows it; the done flag then stays set, so the loop waits for the next
    // message before the next call.
    struct AfterCall {
        Application& app;
        QTimer* timer;
        int outerLevel;
        bool done = true;
        ~AfterCall()
        {
            app.idleLevel_ = outerLevel;
            if (done && timer->isActive()) {
                timer->stop();
                app.sleeping_.push_back(timer);
            }
        }
    } call{*this, timer, idleLevel_};
    idleLevel_ = static_cast<int>(std::find(idleTimers_.begin(), idleTimers_.end(), timer) - idleTimers_.begin());
    idle_(call.done);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return dispatch(receiver, event);
    } catch (...) {
        showCurrentError();
        return true;
    }
}

bool Application::dispatch(QObject* receiver, QEvent* event)
{
    if (!sleeping_.empty() && event->type() != QEvent::Timer) {
        for (QTimer* timer : sleeping_) {
            if (!idleTimers_.empty() && timer == idleTimers_.back()) {
                timer->start();
            }
        }
        sleeping_.clear();
    }
    const auto type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && receiver->isWindowType()) {
        return dispatchKey(receiver, static_cast<QKeyEvent&>(*event));
    }
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && previewWindow_ != nullptr &&
        receiver->isWidgetType() && static_cast<QWidget*>(receiver)->window() == previewWindow_) {
        auto& key = static_cast<QKeyEvent&>(*event);
        const KeyHook& hook = type == QEvent::KeyPress ? keyDown_ : keyUp_;
        if (hook && hook(key) && qobject_cast<QMenuBar*>(receiver) == nullptr) {
            key.accept();
            return true;
        }
    }
    return QApplication::notify(receiver, event);
}

// A key event as the window system delivers it, before any widget sees it:
// a press of a key already down is a repeat, whatever the server said.
bool Application::dispatchKey(QObject* receiver, QKeyEvent& key)
{
    if (!heldKeys_.isRepeat(key) || key.isAutoRepeat()) {
        return QApplication::notify(receiver, &key);
    }
    QKeyEvent repeat(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                     key.nativeModifiers(), key.text(), true, static_cast<quint16>(key.count()), key.device());
    repeat.setTimestamp(key.timestamp());
    const bool handled = QApplication::notify(receiver, &repeat);
    key.setAccepted(repeat.isAccepted());
    return handled;
}

void processMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Difference 2: the wait blocks in the event loop and sleeps out its last
// millisecond instead of spinning on "handle pending messages".
void waitTicks(std::uint32_t since, std::int32_t n)
{
    if (tickDiff(tickCount(), since) < n) {
        presentPending();  // what was drawn before the wait is seen during it
    }
    for (;;) {
        const std::int32_t remaining = n - tickDiff(tickCount(), since);
        if (remaining <= 0) {
            return;
        }
        if (remaining == 1 || tickSourceReplaced()) {
            // The last millisecond: the event loop's timers would overshoot
            // it, so handle what is pending and sleep until the tick moves.
            processMessages();
            sleepUntilNextTick();
            continue;
        }
        // A precise single-shot timer bounds the block, a millisecond short of
        // the deadline; any earlier event ends it too, and the difference is
        // then taken again.
        QTimer deadline;
        deadline.setTimerType(Qt::PreciseTimer);
        deadline.setSingleShot(true);
        deadline.start(remaining - 1);
        QEventLoop loop;
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

int screenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().width() : 0;
}

}  // namespace zekra::toolkit
