// The steering and fire keys in the main window are the game's alone: they
// set and clear the key bits but never press a button, shown or hidden, nor
// move the focus between them. Access keys, the mouse and other keys still
// work the buttons.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "shell/windows/Unit1.h"
#include "tests/support/fake_clock.h"
#include "tests/widget/dialog_fixture.h"
#include "tests/widget/lone_main_window.h"
#include "world/player.h"
#include "world/world_state.h"

namespace zekra {
namespace {

class GameKeys : public test::LoneMainWindow {
protected:
    void SetUp() override
    {
        LoneMainWindow::SetUp();
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
        keys = 0;
    }
    void TearDown() override
    {
        LoneMainWindow::TearDown();
        keys = 0;
    }

    // The buttons as the game-over frames leave them.
    void enterGameOver()
    {
        form_->Button1Click();
        gameOver = true;
        form_->Button2->show();
        form_->Button3->show();
    }

    std::vector<QPushButton*> buttons() const { return {form_->Button1, form_->Button2, form_->Button3}; }
};

struct GameKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::uint16_t mask;
};

const GameKey gameKeys[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier, maskFire},
    {"Left", Qt::Key_Left, Qt::NoModifier, maskLeft},
    {"Right", Qt::Key_Right, Qt::NoModifier, maskRight},
    {"Up", Qt::Key_Up, Qt::NoModifier, maskUp},
    {"Down", Qt::Key_Down, Qt::NoModifier, maskDown},
    {"keypad 4", Qt::Key_4, Qt::KeypadModifier, maskLeft},
    {"keypad 6", Qt::Key_6, Qt::KeypadModifier, maskRight},
    {"keypad 8", Qt::Key_8, Qt::KeypadModifier, maskUp},
    {"keypad 2", Qt::Key_2, Qt::KeypadModifier, maskDown},
};

// Presses, auto-repeats and releases the key at the focused control, as the
// window system delivers it; checks the bit in between.
void tapAtFocus(const GameKey& k)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    const QString text = k.key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QTest::sendKeyEvent(QTest::Press, target, k.key, text, k.modifiers);
    EXPECT_EQ(keys & k.mask, k.mask) << "pressed";
    QTest::sendKeyEvent(QTest::Press, target, k.key, text, k.modifiers);  // held
    QKeyEvent repeat(QEvent::KeyPress, k.key, k.modifiers, text, true);
    QApplication::sendEvent(target, &repeat);
    QTest::sendKeyEvent(QTest::Release, target, k.key, text, k.modifiers);
    EXPECT_EQ(keys & k.mask, 0) << "released";
}

TEST_F(GameKeys, NeverPressOrMoveTheFocusBetweenButtons)
{
    struct Situation {
        const char* name;
        std::function<QPushButton*()> arrange;  // returns the focused button
        bool focusedHidden;
    };
    const Situation situations[] = {
        {"Start shown, in the title", [this] { form_->Button1->setFocus(); return form_->Button1; }, false},
        {"End shown, at game over",
         [this] {
             enterGameOver();
             form_->Button2->setFocus();
             return form_->Button2;
         },
         false},
        {"Retry shown, at game over",
         [this] {
             enterGameOver();
             form_->Button3->setFocus();
             return form_->Button3;
         },
         false},
        // Retry pressed while it had the focus, then Start: the focus stays
        // on the hidden Retry, since no shown button could take it.
        {"Retry hidden, in play after Retry and Start",
         [this] {
             enterGameOver();
             form_->Button3->setFocus();
             form_->Button3Click();
             form_->Button1Click();
             return form_->Button3;
         },
         true},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.name);
        form_->Button3Click();  // back to the title, all as created
        QPushButton* focused = s.arrange();
        ASSERT_EQ(QApplication::focusWidget(), focused);
        ASSERT_EQ(focused->isHidden(), s.focusedHidden);
        const bool wasTitle = titleMode;
        const bool wasGameOver = gameOver;
        std::vector<std::unique_ptr<QSignalSpy>> clicks;
        for (QPushButton* b : buttons()) {
            clicks.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
        }
        for (const GameKey& k : gameKeys) {
            SCOPED_TRACE(k.name);
            tapAtFocus(k);
            EXPECT_EQ(QApplication::focusWidget(), focused) << "the focus moved";
        }
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            EXPECT_EQ(clicks[i]->count(), 0) << "button " << i + 1 << " was pressed";
        }
        EXPECT_EQ(titleMode, wasTitle);
        EXPECT_EQ(gameOver, wasGameOver);
    }
}

TEST_F(GameKeys, AccessKeysMouseAndOtherKeysStillWorkTheButtons)
{
    enterGameOver();
    form_->Button2->setFocus();
    // Tab is no game key: it moves the focus on as ever.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form_->Button3);

    // Alt+R presses Retry, whichever button has the focus.
    form_->Button2->setFocus();
    QSignalSpy retry(form_->Button3, &QPushButton::clicked);
    QTest::keyClick(form_, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(retry.wait(1000) || retry.count() == 1);
    EXPECT_EQ(retry.count(), 1);
    EXPECT_TRUE(titleMode);

    // Alt+S, then the mouse on the End button.
    QSignalSpy start(form_->Button1, &QPushButton::clicked);
    QTest::keyClick(form_, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(start.wait(1000) || start.count() == 1);
    EXPECT_FALSE(titleMode);
    form_->Button2->show();
    QSignalSpy end(form_->Button2, &QPushButton::clicked);
    QTest::mouseClick(form_->Button2, Qt::LeftButton);
    EXPECT_EQ(end.count(), 1);
}

TEST_F(GameKeys, TheMenuBarKeepsItsArrows)
{
    // The menu bar's keyboard navigation is the menu's, not the window's:
    // the key still sets its bit and reaches the bar too.
    struct Counter : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            presses += e->type() == QEvent::KeyPress;
            return false;
        }
    } counter;
    form_->menuBar()->installEventFilter(&counter);
    QTest::sendKeyEvent(QTest::Press, form_->menuBar(), Qt::Key_Right, QString(), Qt::NoModifier);
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(keys, maskRight);
    QTest::sendKeyEvent(QTest::Release, form_->menuBar(), Qt::Key_Right, QString(), Qt::NoModifier);
    EXPECT_EQ(keys, 0);
}

// Losing the keyboard lets go of every held key: its key-up would reach
// another window. A key pressed again afterwards works at once.
TEST_F(GameKeys, LosingTheKeyboardReleasesEveryKey)
{
    testing::FakeClock clock(1000, 25);
    toolkit::Form dialog;
    QWidget otherWindow;
    struct Loss {
        const char* name;
        std::function<void(const std::function<void()>& whileLost)> lose;
    };
    const Loss losses[] = {
        {"a dialog of the game opens",
         [&](const auto& whileLost) { test::showModalAndRun(dialog, whileLost); }},
        {"another window is activated",
         [&](const auto& whileLost) {
             otherWindow.show();
             otherWindow.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
             whileLost();
             otherWindow.hide();
         }},
        {"a menu opens",
         [&](const auto& whileLost) {
             form_->N1->popup(form_->mapToGlobal(QPoint(10, 10)));
             whileLost();
             form_->N1->hide();
         }},
    };
    form_->Button1Click();  // in play: frames behind the dialog move the ship
    lastTick = testing::FakeClock::now();
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.name);
        QWidget* held = form_->focusWidget() != nullptr ? form_->focusWidget() : form_;
        QTest::sendKeyEvent(QTest::Press, held, Qt::Key_Left, QString(), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Press, held, Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
        ASSERT_EQ(keys, maskLeft | maskFire);
        const int x = objects[0].x;
        const int shots = shotsAlive;
        loss.lose([&] {
            EXPECT_EQ(keys, 0);
            bool done = false;
            form_->appidle(done);  // a frame behind the dialog
            EXPECT_EQ(objects[0].x, x);
            EXPECT_EQ(shotsAlive, shots);
        });
        EXPECT_EQ(keys, 0);
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
        QWidget* target = form_->focusWidget() != nullptr ? form_->focusWidget() : form_;
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key_Right, QString(), Qt::NoModifier);
        EXPECT_EQ(keys, maskRight) << "a key pressed after the return";
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key_Right, QString(), Qt::NoModifier);
    }
}

}  // namespace
}  // namespace zekra
