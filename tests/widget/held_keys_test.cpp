// A held key repeats as presses only (the X server's detectable
// auto-repeat): a press of a key already down is a repeat, a release ends
// the hold, and the widgets of a window see the repeats marked as such.

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <utility>
#include <vector>

#include "platform/toolkit/key_repeat.h"

namespace zekra::toolkit {
namespace {

struct Step {
    QEvent::Type type;
    quint32 scanCode;
    bool serverSaysRepeat;
    bool wantRepeat;
};

struct HeldCase {
    const char* name;
    std::vector<Step> steps;
};

QKeyEvent keyEvent(const Step& step)
{
    return QKeyEvent(step.type, Qt::Key_Left, Qt::NoModifier, step.scanCode, 0, 0, QString(), step.serverSaysRepeat);
}

TEST(HeldKeys, APressOfAKeyAlreadyDownIsARepeat)
{
    constexpr auto press = QEvent::KeyPress;
    constexpr auto release = QEvent::KeyRelease;
    const HeldCase cases[] = {
        {"held: presses only", {{press, 113, false, false}, {press, 113, false, true}, {press, 113, false, true}}},
        {"let go and pressed again",
         {{press, 113, false, false}, {release, 113, false, false}, {press, 113, false, false}}},
        {"two keys held together", {{press, 113, false, false}, {press, 65, false, false}, {press, 113, false, true}}},
        {"the server's own repeat pair keeps the hold",
         {{press, 113, false, false}, {release, 113, true, true}, {press, 113, true, true}, {press, 113, false, true}}},
        {"a made-up key with no scan code", {{press, 0, false, false}, {press, 0, false, false}}},
    };
    for (const HeldCase& c : cases) {
        HeldKeys held;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const QKeyEvent event = keyEvent(c.steps[i]);
            EXPECT_EQ(held.isRepeat(event), c.steps[i].wantRepeat) << c.name << ", event " << i;
        }
    }
}

// The window system's key-ups, as the native filter sees them: one the
// toolkit then gives to no window (a modal dialog opened by the press blocks
// it) still ends the hold; one of the next press's own time is half of a
// server repeat pair; one from before the press is old news.
struct TimedStep {
    char what;  // 'p' press, 'u' and 'd' window-system key-up and key-down
    quint32 time;
    bool wantRepeat;
};

TEST(HeldKeys, AWindowSystemKeyUpEndsTheHold)
{
    const std::pair<const char*, std::vector<TimedStep>> cases[] = {
        {"key-up lost by the toolkit", {{'p', 100, false}, {'u', 150, false}, {'p', 400, false}, {'p', 440, true}}},
        {"key-up of the press's own time", {{'p', 100, false}, {'u', 100, false}, {'p', 400, false}}},
        {"server repeat pair",
         {{'d', 100, false},
          {'p', 100, false},
          {'u', 700, false},
          {'d', 700, false},
          {'p', 700, true},
          {'p', 740, true}}},
        {"let go, then a server repeat pair of the next hold",
         {{'p', 100, false}, {'u', 150, false}, {'u', 700, false}, {'d', 700, false}, {'p', 700, false}}},
        {"key-up from before the press", {{'u', 50, false}, {'p', 100, false}, {'p', 140, true}}},
        {"key-up of the held key's earlier press",
         {{'p', 100, false}, {'u', 150, false}, {'p', 400, false}, {'p', 440, true}, {'p', 480, true}}},
        {"server time wrapping", {{'p', 0xFFFFFFF0u, false}, {'u', 0xFFFFFFFAu, false}, {'p', 20, false}}},
    };
    for (const auto& [name, steps] : cases) {
        HeldKeys held;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].what != 'p') {
                steps[i].what == 'u' ? held.noteKeyUp(36, steps[i].time) : held.noteKeyDown(36, steps[i].time);
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 36, 0, 0, QString(), false);
            press.setTimestamp(steps[i].time);
            EXPECT_EQ(held.isRepeat(press), steps[i].wantRepeat) << name << ", event " << i;
        }
    }
}

// The filter reads the X server's key-ups and lets every event through.
TEST(HeldKeys, TheNativeFilterNotesTheServersKeyUps)
{
    HeldKeys held;
    const auto watch = watchKeyUps(held);
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 36, 0, 0, QString(), false);
    first.setTimestamp(100);
    ASSERT_FALSE(held.isRepeat(first));
    xcb_key_release_event_t up{};
    up.response_type = XCB_KEY_RELEASE | 0x80;  // sent by another client (xdotool)
    up.detail = 36;
    up.time = 250;
    xcb_key_press_event_t otherDown{};
    otherDown.response_type = XCB_KEY_PRESS;
    otherDown.detail = 36;
    otherDown.time = 160;
    EXPECT_FALSE(watch->nativeEventFilter("xcb_generic_event_t", &otherDown, nullptr));
    EXPECT_FALSE(watch->nativeEventFilter("windows_generic_MSG", &up, nullptr));
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 36, 0, 0, QString(), false);
    again.setTimestamp(200);
    EXPECT_TRUE(held.isRepeat(again)) << "no key-up seen yet";
    EXPECT_FALSE(watch->nativeEventFilter("xcb_generic_event_t", &up, nullptr));
    again.setTimestamp(300);
    EXPECT_FALSE(held.isRepeat(again)) << "the key-up ended the hold";
}

TEST(HeldKeys, AnotherProgramTakingTheKeyboardEndsEveryHold)
{
    HeldKeys held;
    EXPECT_FALSE(held.isRepeat(keyEvent({QEvent::KeyPress, 113, false, false})));
    held.clear();  // its key-up went to the other program
    EXPECT_FALSE(held.isRepeat(keyEvent({QEvent::KeyPress, 113, false, false})));
}

class KeyLog : public QWidget {
public:
    std::vector<bool> repeats;

protected:
    void keyPressEvent(QKeyEvent* event) override { repeats.push_back(event->isAutoRepeat()); }
};

TEST(HeldKeys, TheWidgetsOfAWindowSeeTheRepeatsMarked)
{
    KeyLog window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    window.setFocus();
    ASSERT_NE(window.windowHandle(), nullptr);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, 113, 0, 0, QString(), false);
        QCoreApplication::sendEvent(window.windowHandle(), &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, 113, 0, 0, QString(), false);
    QCoreApplication::sendEvent(window.windowHandle(), &release);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, 113, 0, 0, QString(), false);
    QCoreApplication::sendEvent(window.windowHandle(), &again);
    EXPECT_EQ(window.repeats, (std::vector<bool>{false, true, true, false}));
}

}  // namespace
}  // namespace zekra::toolkit
