// The mute key: M alone (or with Shift) switches all sound off and on in
// every mode, whichever of the window's buttons has the focus; chords,
// auto-repeats and an M typed into the name entry do not.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <functional>
#include <memory>

#include "audio/sound_settings.h"
#include "shell/input/key_bindings.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/Unit4.h"
#include "tests/widget/lone_main_window.h"
#include "world/world_state.h"

namespace zekra {
namespace {

// Checks the mute key at two levels: a table runs single key events through classifyKey, and the
// windowed tests send M to real widgets and read soundMuted() back. The fixture shows the main
// window with Button1 focused, and its pressM delivers a press and release to a chosen widget.
// Mute state, titleMode, gameOver and keys are shared with the game and outlive a test. The
// windowed tests therefore start from sound on, and TearDown puts sound and mode flags back.
struct MuteCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    bool mutes;
};

TEST(MuteKey, IsMAloneOrWithShift)
{
    const MuteCase cases[] = {
        {"M", Qt::Key_M, Qt::NoModifier, false, true},
        {"Shift+M", Qt::Key_M, Qt::ShiftModifier, false, true},
        {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, false, false},
        {"Alt+M", Qt::Key_M, Qt::AltModifier, false, false},
        {"Meta+M", Qt::Key_M, Qt::MetaModifier, false, false},
        {"auto-repeated M", Qt::Key_M, Qt::NoModifier, true, false},
        {"N", Qt::Key_N, Qt::NoModifier, false, false},
        {"space", Qt::Key_Space, Qt::NoModifier, false, false},
    };
    for (const MuteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
        const KeyPress press = classifyKey(event, KeyBindings::defaults());
        // Either half may reject a press: a chord by its action, an auto-repeat by the repeat
        // flag, so the repeat row passes whatever action it is given.
        EXPECT_EQ(press.action == KeyAction::mute && !press.repeat, c.mutes);
    }
}

class MuteKeyWindow : public test::LoneMainWindow {
protected:
    void SetUp() override
    {
        LoneMainWindow::SetUp();
        form_->show();
        form_->Button1->setFocus();
    }
    void TearDown() override
    {
        // toggleMute only flips the state, so it is called just when a failed test has left the
        // sound off.
        if (soundMuted()) {
            toggleMute();
        }
        titleMode = true;
        gameOver = false;
        LoneMainWindow::TearDown();
    }

    void pressM(QWidget* to)
    {
        // The event carries the text "m" because a line edit inserts an event's text, not its key
        // code.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
        QApplication::sendEvent(to, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
        QApplication::sendEvent(to, &up);
    }
};

TEST_F(MuteKeyWindow, SwitchesAllSoundInEveryMode)
{
    // Each pair is {titleMode, gameOver}, so play is both false.
    const std::pair<const char*, std::pair<bool, bool>> modes[] = {
        {"title", {true, false}}, {"play", {false, false}}, {"game over", {false, true}}};
    for (const auto& [mode, flags] : modes) {
        SCOPED_TRACE(mode);
        titleMode = flags.first;
        gameOver = flags.second;
        keys = 0;
        pressM(form_->Button1);
        EXPECT_TRUE(soundMuted());
        EXPECT_EQ(keys, 0) << "M is no game key";
        // The second press goes to the client area, covering another target and leaving sound on
        // for the next mode.
        pressM(form_->client());
        EXPECT_FALSE(soundMuted());
    }
}

// The mute is seen in the options menu and the window title, by the key and
// by the menu alike, and never in the playfield's pictures.
TEST_F(MuteKeyWindow, IsShownInTheMenuAndTheTitleNotInThePlayfield)
{
    const QString title = form_->windowTitle();
    // A deep copy, so later drawing on the surface cannot alter the reference.
    const QImage picture = form_->canvas().surface.image().copy();
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the M key", [&] { pressM(form_->Button1); }},
        {"the menu item", [&] { form_->mute1->trigger(); }},
    };
    for (const auto& [way, switchMute] : ways) {
        SCOPED_TRACE(way);
        switchMute();
        EXPECT_TRUE(soundMuted());
        EXPECT_TRUE(form_->mute1->isChecked());
        EXPECT_EQ(form_->windowTitle(), title + QString::fromUtf8(" - 消音"));
        EXPECT_EQ(form_->canvas().surface.image(), picture) << "drawn into the playfield";
        // Switching back gives the second way the same unmuted start.
        switchMute();
        EXPECT_FALSE(soundMuted());
        EXPECT_FALSE(form_->mute1->isChecked());
        EXPECT_EQ(form_->windowTitle(), title);
    }
}

TEST_F(MuteKeyWindow, AnMTypedIntoTheNameEntryIsALetter)
{
    Tentry dialog;
    dialog.show();
    dialog.Edit1->setFocus();
    pressM(dialog.Edit1);
    EXPECT_FALSE(soundMuted());
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("m"));
}

}  // namespace
}  // namespace zekra
