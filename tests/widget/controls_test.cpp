// The player's controls in the main window and in the controls dialog:
// every action through its default keys and through rebound ones, a
// rebound key no longer acting as before, Enter pressing the shown button,
// keys refused in the dialog, the defaults back, the help listing the keys
// as bound, and recordings that hold the same bits whatever keys made them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "audio/sound_settings.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/error_box.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/Unit2.h"
#include "shell/windows/game_windows.h"
#include "tests/support/fake_clock.h"
#include "tests/support/game_folder.h"
#include "tests/widget/dialog_fixture.h"
#include "world/player.h"
#include "world/replay/recorder.h"
#include "world/world_state.h"

namespace zekra {
namespace {

using A = KeyAction;

// A key as the window system delivers it, keypad keys with their flag.
void press(QWidget* to, KeyCode code)
{
    // The code holds key and keypad flag in one number, while Qt wants them apart: kp(Qt::Key_8)
    // is sent as Key_8 with KeypadModifier.
    QTest::sendKeyEvent(QTest::Press, to, static_cast<Qt::Key>(code & ~Qt::KeypadModifier), QString(),
                        Qt::KeyboardModifiers(code & Qt::KeypadModifier));
}
void release(QWidget* to, KeyCode code)
{
    QTest::sendKeyEvent(QTest::Release, to, static_cast<Qt::Key>(code & ~Qt::KeypadModifier), QString(),
                        Qt::KeyboardModifiers(code & Qt::KeypadModifier));
}

// Joins the keypad flag to a key number, the form that press and release take apart again.
constexpr KeyCode kp(int key)
{
    return key | static_cast<int>(Qt::KeypadModifier);
}

// Runs the real windows and sends keys to whatever has the focus. The tests read the outcome from
// globals such as keys, titleMode and gameOver as well as from the form, so SetUp and TearDown
// must leave those that outlive the windows in a known state.
class PlayerControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An error box during a test becomes a failure carrying its text.
        toolkit::setErrorBoxHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        windows_ = std::make_unique<GameWindows>();
        form_ = Form1;
        // Emptied after the windows are made, so that no idle step runs while the tests wait and
        // send events.
        toolkit::Application::instance()->setIdleHandler({});
        form_->show();
        form_->activateWindow();
        // Without an active window there is no dependable focus widget to send the keys to, so the
        // test stops here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
        // The dialogs follow the window's first frame on the screen.
        ASSERT_TRUE(QTest::qWaitFor([this] { return windows_->dialogsMade(); }));
        keys = 0;
    }
    void TearDown() override
    {
        // Muting can only be toggled, so it is undone only when a failed test left the sound off.
        if (soundMuted()) {
            toggleMute();
        }
        form_->setFullScreen(false);
        // The windows go while the error handler is still in place, so an error during their
        // destruction also fails the test. From here on form_ must not be used.
        windows_.reset();
        toolkit::setErrorBoxHandler(nullptr);
        keys = 0;
    }
    // Looked up afresh for each key, since starting or ending a game can move the focus; the form
    // stands in when nothing has it.
    QWidget* focus() const { return QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : form_; }

    // What pressing and releasing `key` did for `action`, checked in the
    // mode the action acts in.
    void expectActs(KeyAction action, KeyCode key)
    {
        SCOPED_TRACE(keyName(key).toStdString() + " as " + actionName(action).toStdString());
        // An action with a bit in keys acts while it is held. The comparison is for equality, so a
        // key that also set another action's bit would fail. Actions with a mask of zero go on to
        // the switch.
        if (const std::uint16_t mask = maskOf(action)) {
            press(focus(), key);
            EXPECT_EQ(keys, mask);
            release(focus(), key);
            EXPECT_EQ(keys, 0);
            return;
        }
        switch (action) {
        case A::pause:
            // Pausing needs a running game, so one is started first and Button3Click goes back to
            // the title afterwards.
            form_->Button1Click();  // play
            press(focus(), key);
            release(focus(), key);
            EXPECT_TRUE(form_->playPause().paused());
            press(focus(), key);
            release(focus(), key);
            EXPECT_FALSE(form_->playPause().paused());
            form_->Button3Click();
            break;
        case A::mute:
            // Pressed twice, so the check proves both directions and leaves the sound on for the
            // next key.
            press(focus(), key);
            release(focus(), key);
            EXPECT_TRUE(soundMuted());
            press(focus(), key);
            release(focus(), key);
            EXPECT_FALSE(soundMuted());
            break;
        case A::fullscreen:
            // The code is passed without splitting off a keypad flag, so this branch suits only
            // keys without one, such as F11 and F10.
            QTest::keyClick(form_, static_cast<Qt::Key>(key));
            EXPECT_TRUE(form_->fullScreenItem->isChecked());
            QTest::keyClick(form_, static_cast<Qt::Key>(key));
            EXPECT_FALSE(form_->fullScreenItem->isChecked());
            break;
        case A::button:
            // A failure here leaves only this helper, not the calling test, which goes on with its
            // next key.
            ASSERT_TRUE(titleMode);
            press(focus(), key);
            release(focus(), key);
            EXPECT_FALSE(titleMode) << "Start! pressed";
            // Back to the title, which the ASSERT above needs when the next key for this action is
            // tried.
            form_->Button3Click();
            break;
        default: break;
        }
    }
    // Pressing `key` does nothing of what `action` does.
    void expectInert(KeyAction action, KeyCode key)
    {
        SCOPED_TRACE(keyName(key).toStdString() + " no longer " + actionName(action).toStdString());
        // Every action but the button is tried in play, where it would have an effect if the key
        // were still bound.
        const bool inPlay = action != A::button;  // the button is tried in the title
        if (inPlay) {
            form_->Button1Click();
        }
        press(focus(), key);
        // Checked before the release, because a held action's bit is gone afterwards. For pause,
        // mute and the button the mask is zero, and the following checks cover them.
        EXPECT_EQ(keys & maskOf(action), 0);
        EXPECT_FALSE(form_->playPause().paused() && action == A::pause);
        EXPECT_FALSE(soundMuted() && action == A::mute);
        // Also proves that the key neither ended the game nor, in the title, started one.
        EXPECT_EQ(titleMode, !inPlay);
        release(focus(), key);
        form_->Button3Click();
    }

    testing::TemporaryGameFolder folder_;
    testing::FakeClock clock_{1000, 25};
    std::unique_ptr<GameWindows> windows_;
    TForm1* form_ = nullptr;
};

struct ActionKeys {
    KeyAction action;
    std::vector<KeyCode> defaults;  // fixed keys included
    KeyCode rebound;
};

// None of the new keys is a default of another action, so the rows can be bound in any order
// without a refusal. Up is also tried with the keypad's arrow, which the keypad sends when Num
// Lock is off.
const ActionKeys actionKeys[] = {
    {A::up, {Qt::Key_Up, Qt::Key_W, kp(Qt::Key_8), kp(Qt::Key_Up)}, Qt::Key_I},
    {A::down, {Qt::Key_Down, Qt::Key_S, kp(Qt::Key_2)}, Qt::Key_K},
    {A::left, {Qt::Key_Left, Qt::Key_A, kp(Qt::Key_4)}, Qt::Key_J},
    {A::right, {Qt::Key_Right, Qt::Key_D, kp(Qt::Key_6)}, Qt::Key_L},
    {A::fire, {Qt::Key_Space}, Qt::Key_F},
    {A::pause, {Qt::Key_P, Qt::Key_Pause}, Qt::Key_O},
    {A::mute, {Qt::Key_M}, Qt::Key_N},
    {A::fullscreen, {Qt::Key_F11}, Qt::Key_F10},
    {A::button, {Qt::Key_Return, kp(Qt::Key_Enter)}, Qt::Key_B},
};

// Tries all defaults first, then rebinds every action at once and tries both the new keys and the
// old ones.
TEST_F(PlayerControls, EveryActionThroughItsDefaultAndItsReboundKeys)
{
    for (const ActionKeys& row : actionKeys) {
        for (const KeyCode key : row.defaults) {
            expectActs(row.action, key);
        }
    }
    Controls rebound;
    for (const ActionKeys& row : actionKeys) {
        rebound.keys.clear(row.action);
        // bind returns something only when it refuses, so false means that the key was bound.
        ASSERT_FALSE(rebound.keys.bind(row.action, 0, row.rebound));
    }
    form_->setControls(rebound);
    for (const ActionKeys& row : actionKeys) {
        expectActs(row.action, row.rebound);
        // The chosen keys are gone; the fixed keys stay.
        for (const KeyCode key : row.defaults) {
            const auto& fixed = fixedKeysOf(row.action);
            // Fixed keys cannot be rebound, so for left the keypad 4 must still act while Left and
            // A must not.
            if (std::ranges::find(fixed, key) != fixed.end()) {
                expectActs(row.action, key);
            } else if (row.action != A::fullscreen) {
                // Fullscreen is left out because expectInert has no check for it; the F11 press
                // after the loop covers it.
                expectInert(row.action, key);
            }
        }
    }
    // F11 is no shortcut any more.
    QTest::keyClick(form_, Qt::Key_F11);
    EXPECT_FALSE(form_->fullScreenItem->isChecked());
}

TEST_F(PlayerControls, EnterPressesTheShownButtonAndSpaceNone)
{
    ASSERT_TRUE(titleMode);
    // A focused Qt button is normally pressed by Space, so the focus is put where that would show.
    form_->Button1->setFocus();
    press(focus(), Qt::Key_Space);
    release(focus(), Qt::Key_Space);
    EXPECT_TRUE(titleMode) << "Space presses no button";
    // An auto-repeat of a held Enter presses nothing more.
    press(focus(), Qt::Key_Return);
    EXPECT_FALSE(titleMode);
    // The last argument marks the event as an auto-repeat, which the press helper cannot do.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(focus(), &repeat);
    release(focus(), Qt::Key_Return);
    // In play no button shows: Enter does nothing.
    press(focus(), Qt::Key_Return);
    release(focus(), Qt::Key_Return);
    EXPECT_FALSE(titleMode);
    EXPECT_FALSE(gameOver);
    // At the game over, Retry.
    gameOver = true;
    // The end of a game is set up by hand, flag, buttons and focus, instead of being played out.
    form_->Button2->show();
    form_->Button3->show();
    form_->Button2->setFocus();
    // The keypad's Enter is used here, so both default keys of the button action are covered in
    // this test.
    press(focus(), kp(Qt::Key_Enter));
    release(focus(), kp(Qt::Key_Enter));
    EXPECT_TRUE(titleMode);
    EXPECT_FALSE(gameOver);
    EXPECT_TRUE(form_->Button3->isHidden());
    EXPECT_FALSE(QApplication::activeWindow() == nullptr);
}

// The dialog binds the key pressed in a chosen cell, refuses keys of the
// window, of the keypad and of other actions with a message, brings the
// defaults back, and tells of every change at once.
TEST_F(PlayerControls, DialogBindsRefusesAndRestores)
{
    int changes = 0;
    controlsDialog->setChangeHandler([&] { ++changes; });
    // The steps build on one another: F must replace Space in the first cell before Space is free
    // for the second, and the refused W must leave F in place.
    struct Step {
        const char* name;
        KeyAction action;
        int slot;
        KeyCode key;
        bool taken;
        const char* message;  // part of the refusal, or "" when bound
    };
    const Step steps[] = {
        {"F for fire", A::fire, 0, Qt::Key_F, true, ""},
        {"Space in fire's second cell", A::fire, 1, Qt::Key_Space, true, ""},
        {"W, up's, for fire", A::fire, 0, Qt::Key_W, false, "「上へ」"},
        {"keypad 4, left's fixed key", A::down, 0, kp(Qt::Key_4), false, "「左へ」"},
        {"Tab, the window's", A::mute, 0, Qt::Key_Tab, false, "ウィンドウ"},
        {"Alt, the window's", A::mute, 0, Qt::Key_Alt, false, "ウィンドウ"},
        {"Return replaced by G", A::button, 0, Qt::Key_G, true, ""},
    };
    // The steps run while the dialog is open, so changes are seen to reach the form at once and
    // not on closing.
    test::showModalAndRun(*controlsDialog, [&] {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            const int before = changes;
            QPushButton* cell =
                controlsDialog->keyCells[static_cast<std::size_t>(s.action)][static_cast<std::size_t>(s.slot)];
            // The click makes the cell wait for a key; the key is then sent to that same cell.
            QTest::mouseClick(cell, Qt::LeftButton);
            press(cell, s.key);
            release(cell, s.key);
            // Holds for both outcomes: after the refused W, actionOf still gives up and not fire,
            // which matches taken being false.
            EXPECT_EQ(form_->controls().keys.actionOf(s.key) == s.action, s.taken);
            // A refusal must not report a change, and a binding must report exactly one.
            EXPECT_EQ(changes, before + (s.taken ? 1 : 0));
            if (s.taken) {
                EXPECT_TRUE(controlsDialog->message->text().isEmpty());
                EXPECT_EQ(cell->text(), keyDisplayName(s.key));
            } else {
                EXPECT_TRUE(controlsDialog->message->text().contains(QString::fromUtf8(s.message)))
                    << controlsDialog->message->text().toStdString();
            }
            EXPECT_TRUE(controlsDialog->isVisible()) << "no key closes it but Esc";
        }
        EXPECT_EQ(form_->controls().keys.keysOf(A::fire), (std::vector<KeyCode>{Qt::Key_F, Qt::Key_Space}));
        // G took the only chosen key of the button action, so Return now belongs to no action.
        EXPECT_EQ(form_->controls().keys.actionOf(Qt::Key_Return), std::nullopt);
        // The key of a cell pressed there again empties it.
        QPushButton* second = controlsDialog->keyCells[static_cast<std::size_t>(A::fire)][1];
        QTest::mouseClick(second, Qt::LeftButton);
        EXPECT_FALSE(controlsDialog->message->text().isEmpty()) << "a hint of how a cell is emptied";
        press(second, Qt::Key_Space);
        release(second, Qt::Key_Space);
        EXPECT_EQ(form_->controls().keys.keysOf(A::fire), (std::vector<KeyCode>{Qt::Key_F}));
        EXPECT_TRUE(second->text().isEmpty());
        EXPECT_TRUE(controlsDialog->message->text().isEmpty());
        QTest::mouseClick(controlsDialog->defaultsButton, Qt::LeftButton);
        EXPECT_EQ(form_->controls(), Controls{});
        EXPECT_EQ(controlsDialog->keyCells[static_cast<std::size_t>(A::fire)][0]->text(), QStringLiteral("Space"));
    });
    // Three keys bound (F, Space and G), one cell emptied and the defaults restored make five.
    EXPECT_EQ(changes, 5);
}

TEST_F(PlayerControls, EscAndOkCloseTheDialog)
{
    const std::pair<const char*, std::function<void()>> closers[] = {
        {"Esc", [] { QTest::keyClick(controlsDialog, Qt::Key_Escape); }},
        {"Esc while a cell waits for its key",
         [] {
             // Esc must close the dialog even now, rather than be bound to the waiting cell.
             QTest::mouseClick(controlsDialog->keyCells[0][0], Qt::LeftButton);
             QTest::keyClick(controlsDialog->keyCells[0][0], Qt::Key_Escape);
         }},
        {"OK", [] { QTest::mouseClick(controlsDialog->Button1, Qt::LeftButton); }},
    };
    for (const auto& [name, close] : closers) {
        SCOPED_TRACE(name);
        bool closedByIt = false;
        test::showModalAndRun(*controlsDialog, [&] {
            close();
            // Read inside the run, so that it is the closer's own effect that counts and not
            // whatever ends the showing later.
            closedByIt = !controlsDialog->isVisible();
        });
        EXPECT_TRUE(closedByIt);
        EXPECT_EQ(form_->controls(), Controls{}) << "closing binds nothing";
    }
}

TEST_F(PlayerControls, HelpShowsTheKeysAsBoundWhenItOpens)
{
    Controls rebound;
    // Slot 0 held Space, so the help must list F alone for fire.
    ASSERT_FALSE(rebound.keys.bind(A::fire, 0, Qt::Key_F));
    rebound.pad.fire = input::padButtonBit(9);  // left shoulder
    form_->setControls(rebound);
    std::vector<std::pair<QString, QString>> shown;
    // The labels are read while the help is open, since it is the opening that must bring them up
    // to date.
    test::showModalAndRun(*helpf, [&] {
        for (const auto& [action, list] : helpf->keyRows) {
            shown.emplace_back(action->text(), list->text());
        }
    });
    // Stops the test on another count, because the checks below index the rows directly.
    ASSERT_EQ(shown.size(), 14u);
    // The keypad 8 is listed, but not the keypad's arrow, although that key moves up as well.
    EXPECT_EQ(shown[0], std::pair(QString::fromUtf8("上へ"), QString::fromUtf8("Up, W, テンキー8")));
    EXPECT_EQ(shown[4], std::pair(QString::fromUtf8("弾をうつ"), QStringLiteral("F")));
    EXPECT_EQ(shown[5].second, QStringLiteral("P, Pause"));
    EXPECT_EQ(shown[8].second, QString::fromUtf8("Return, テンキーEnter"));
    EXPECT_EQ(shown[9].second, QStringLiteral("Esc"));
    EXPECT_EQ(shown[11].second, QString::fromUtf8("ボタン leftshoulder"));
    EXPECT_EQ(shown[13].second, QString::fromUtf8("ボタン start"));
}

// The world sees the bits alone: a hand played with the rebound keys
// records exactly what the same hand records with the defaults.
TEST_F(PlayerControls, RecordingsOfReboundKeysEqualThoseOfTheDefaults)
{
    struct Hand {
        int frame;
        KeyAction action;
        bool down;
    };
    // Rows of the same frame are applied in table order: in frame 12 left is released before right
    // is pressed, and only the resulting bits are noted.
    const Hand hands[] = {
        {2, A::fire, true},    {5, A::left, true},   {9, A::up, true},    {12, A::left, false},
        {12, A::right, true},  {20, A::up, false},   {21, A::down, true}, {30, A::fire, false},
        {31, A::right, false}, {33, A::down, false}, {35, A::fire, true}, {40, A::fire, false},
    };
    // Plays the table once under the given controls. keyOf is a plain function pointer, so the
    // lambdas passed in cannot capture anything.
    auto record = [&](const Controls& controls, KeyCode (*keyOf)(KeyAction)) {
        form_->setControls(controls);
        // Both recordings must start from no keys held, or a leftover bit would make them differ.
        keys = 0;
        replay::GameRecorder recorder;
        recorder.begin(1234);
        // Runs a few frames past the last row, at 40, so that its release falls within the
        // recording.
        for (int frame = 1; frame <= 45; ++frame) {
            for (const Hand& h : hands) {
                if (h.frame == frame) {
                    (h.down ? press : release)(focus(), keyOf(h.action));
                }
            }
            // Noted once per frame, after all of that frame's keys have been sent.
            recorder.noteKeys(keys);
            recorder.endFrame();
        }
        return recorder.finish();
    };
    // Takes the last default key of each action, such as W for up, while the second recording uses
    // the first key, where bind put the new one. The two hands thus press different keys.
    const auto defaults = record(Controls{}, [](KeyAction a) { return KeyBindings::defaults().keysOf(a).back(); });
    Controls rebound;
    const std::pair<KeyAction, KeyCode> chosen[] = {{A::up, Qt::Key_I},
                                                    {A::down, Qt::Key_K},
                                                    {A::left, Qt::Key_J},
                                                    {A::right, Qt::Key_L},
                                                    {A::fire, Qt::Key_Control}};
    for (const auto& [action, key] : chosen) {
        ASSERT_FALSE(rebound.keys.bind(action, 0, key));
    }
    // Reads the bindings back from the form, which works because record sets them before it asks
    // for any key.
    const auto withRebound = record(rebound, [](KeyAction a) { return Form1->controls().keys.keysOf(a).front(); });
    EXPECT_EQ(withRebound.keyChanges, defaults.keyChanges);
    EXPECT_EQ(withRebound.frames, defaults.frames);
    // Two empty recordings would be equal too. The twelve rows fall on eleven different frames, so
    // at least ten changes must have been recorded.
    EXPECT_GE(defaults.keyChanges.size(), 10u);
}

}  // namespace
}  // namespace zekra
