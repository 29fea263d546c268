// A held key repeats as presses only (the X server's detectable
// auto-repeat): a press of a key already down is a repeat, a release ends
// the hold, and the widgets of a window see the repeats marked as such.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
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
