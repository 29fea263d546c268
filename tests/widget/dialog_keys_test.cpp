// The keyboard in the dialogs: the focus starts on the selected choice, so
// Space after opening changes nothing and the arrows move between the
// choices; Escape closes as OK does, except in the name entry, which waits
// for a name.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <optional>

#include "tests/support/settings_print.h"
#include "tests/widget/dialog_fixture.h"
#include "world/settings.h"

namespace zekra::test {
namespace {

struct KeyRow {
    const char* object;
    const char* selected;             // the radio button selected at start, if any
    std::optional<int> escapeResult;  // nothing: Escape leaves it open
};

const KeyRow rows[] = {
    {"nani", "RadioButton2", toolkit::mrOk},    {"haik", "RadioButton1", toolkit::mrOk},
    {"spr", "RadioButton1", toolkit::mrCancel}, {"Form8", "RadioButton2", toolkit::mrIgnore},
    {"helpf", nullptr, toolkit::mrCancel},      {"AboutBox", nullptr, toolkit::mrOk},
    {"HIGHSC", nullptr, toolkit::mrOk},         {"sound", nullptr, toolkit::mrOk},
    {"entry", nullptr, std::nullopt},           {"controlsDialog", nullptr, toolkit::mrOk},
};

// The open dialog, made the active window, and its focused control.
QWidget* keyboardOf(toolkit::Form& dialog)
{
    if (QApplication::activeWindow() != &dialog) {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    return dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
}

TEST(DialogKeys, SpaceAfterOpeningChangesNoChoice)
{
    for (const KeyRow& row : rows) {
        if (row.selected == nullptr) {
            continue;
        }
        settings = GameSettings{};
        auto dialog = makeDialog(row.object);
        QWidget* focused = nullptr;
        showModalAndRun(*dialog, [&] {
            focused = dialog->focusWidget();
            QTest::keyClick(keyboardOf(*dialog), Qt::Key_Space);
        });
        ASSERT_NE(focused, nullptr) << row.object;
        EXPECT_EQ(focused->objectName(), QString::fromLatin1(row.selected)) << row.object;
        EXPECT_EQ(settings, GameSettings{}) << row.object;
    }
}

TEST(DialogKeys, TheArrowsMoveBetweenTheChoices)
{
    settings = GameSettings{};
    auto nani = makeDialog("nani");
    showModalAndRun(*nani, [&] {
        QTest::keyClick(keyboardOf(*nani), Qt::Key_Down);  // NORMAL to EASY
    });
    EXPECT_EQ(settings.powerInterval, 400);
    showModalAndRun(*nani, [&] {
        QTest::keyClick(keyboardOf(*nani), Qt::Key_Up);
        QTest::keyClick(keyboardOf(*nani), Qt::Key_Up);  // EASY to HARD
    });
    EXPECT_EQ(settings.powerInterval, 2500);
}

TEST(DialogKeys, EscapeClosesAsOkDoes)
{
    for (const KeyRow& row : rows) {
        auto dialog = makeDialog(row.object);
        bool openAfterEscape = false;
        const int result = showModalAndRun(*dialog, [&] {
            QTest::keyClick(keyboardOf(*dialog), Qt::Key_Escape);
            openAfterEscape = dialog->isVisible();
        });
        if (row.escapeResult) {
            EXPECT_FALSE(openAfterEscape) << row.object;
            EXPECT_EQ(result, *row.escapeResult) << row.object;
        } else {
            EXPECT_TRUE(openAfterEscape) << row.object << " closed on Escape";
        }
    }
}

}  // namespace
}  // namespace zekra::test
