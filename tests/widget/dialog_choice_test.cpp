// What the radio buttons write into the settings, and how the dialogs close.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "platform/toolkit/form.h"
#include "tests/support/settings_print.h"
#include "tests/widget/dialog_fixture.h"
#include "world/settings.h"

namespace zekra::test {
namespace {

// SetUp puts the program-wide settings back to their defaults before each test, since the dialogs
// write straight into them and a choice made in one test would otherwise reach the next. Tests
// that show several dialogs rely on those dialogs sharing this one object.
class DialogChoice : public ::testing::Test {
protected:
    void SetUp() override { settings = GameSettings{}; }

    // Returns void because ASSERT_NE needs it. A missing button ends this helper alone, and the
    // calling test goes on with the failure recorded.
    static void choose(toolkit::Form& dialog, const char* button)
    {
        auto* radio = control<QRadioButton>(dialog, button);
        ASSERT_NE(radio, nullptr) << button;
        // click() takes the path of a real press and emits clicked(), which setChecked() would not
        // do.
        radio->click();
        EXPECT_TRUE(radio->isChecked());
    }
};

// Holds the whole settings before and after the click, so a handler that also writes a field it
// should leave alone fails the comparison.
struct ChoiceRow {
    const char* object;
    const char* button;
    GameSettings before;
    GameSettings after;
};

// Start values: powerInterval 1500, fullSprites, background, frameInterval 20, no challenge.
const GameSettings start{};

// Builds an expected value from the defaults by changing just the named fields: setting
// powerInterval to 2500 leaves frameInterval at 20 and the rest as they start. The lambda must
// take its argument by reference, or the change is lost with the copy.
GameSettings with(auto change)
{
    GameSettings s{};
    change(s);
    return s;
}

class RadioEffect : public DialogChoice, public ::testing::WithParamInterface<ChoiceRow> {};

TEST_P(RadioEffect, WritesItsSettings)
{
    const ChoiceRow& row = GetParam();
    auto dialog = makeDialog(row.object);
    // Set after the dialog is made, so the comparison covers the click and nothing the constructor
    // may have written.
    settings = row.before;
    choose(*dialog, row.button);
    EXPECT_EQ(settings, row.after);
}

// The rows list buttons that are not selected at start, because clicking a selected one runs no
// handler. Object and button together form the test name, such as nani_RadioButton1, so a pair may
// appear once.
INSTANTIATE_TEST_SUITE_P(
    Each, RadioEffect,
    ::testing::Values(
        ChoiceRow{"nani", "RadioButton1", start, with([](auto& s) { s.powerInterval = 2500; })},
        ChoiceRow{"nani", "RadioButton3", start, with([](auto& s) { s.powerInterval = 400; })},
        ChoiceRow{"haik", "RadioButton2", start, with([](auto& s) { s.background = false; })},
        ChoiceRow{"spr", "RadioButton2", start, with([](auto& s) { s.fullSprites = false; })},
        // "する": challenge on, frames unpaced, stars off.
        ChoiceRow{"Form8", "RadioButton1", start, with([](auto& s) {
                      s.challenge = true;
                      s.frameInterval = 0;
                      s.background = false;
                  })}),
    [](const auto& test) { return std::string(test.param.object) + "_" + test.param.button; });

// Choosing a button that is not selected, then coming back to the first one.
TEST_F(DialogChoice, ComingBackToTheStartButtonRestoresItsValue)
{
    auto nani = makeDialog("nani");
    choose(*nani, "RadioButton3");
    choose(*nani, "RadioButton2");
    EXPECT_EQ(settings.powerInterval, 1500);

    auto spr = makeDialog("spr");
    choose(*spr, "RadioButton2");
    choose(*spr, "RadioButton1");
    EXPECT_TRUE(settings.fullSprites);
}

TEST_F(DialogChoice, LeavingChallengeRestoresPacingButNotTheStars)
{
    auto form8 = makeDialog("Form8");
    choose(*form8, "RadioButton1");
    choose(*form8, "RadioButton2");
    EXPECT_FALSE(settings.challenge);
    EXPECT_EQ(settings.frameInterval, 20);
    EXPECT_FALSE(settings.background);

    // With the stars on, "やめとく" leaves them on.
    choose(*form8, "RadioButton1");
    // Written directly, because haik's 有り has no effect while challenge is on.
    settings.background = true;
    choose(*form8, "RadioButton2");
    EXPECT_TRUE(settings.background);
}

TEST_F(DialogChoice, StarsStayOffWhileChallengeIsOn)
{
    auto haik = makeDialog("haik");
    choose(*haik, "RadioButton2");
    settings.challenge = true;
    choose(*haik, "RadioButton1");
    EXPECT_FALSE(settings.background) << "有り does nothing in challenge mode";
    // Moves the selection back to 無し. Without this step the later click on 有り would hit the
    // selected button and run nothing, even with challenge off.
    choose(*haik, "RadioButton2");
    EXPECT_FALSE(settings.background);
    settings.challenge = false;
    choose(*haik, "RadioButton1");
    EXPECT_TRUE(settings.background);
}

TEST_F(DialogChoice, StarsNeedOffThenOnAfterChallenge)
{
    auto form8 = makeDialog("Form8");
    auto haik = makeDialog("haik");
    choose(*form8, "RadioButton1");
    choose(*form8, "RadioButton2");
    choose(*haik, "RadioButton1");  // still the selected one: nothing happens
    EXPECT_FALSE(settings.background);
    // haik still has 有り selected although challenge turned the stars off, as its selection does
    // not follow the settings. Going to 無し and back changes the selection twice, and the second
    // change writes true.
    choose(*haik, "RadioButton2");
    choose(*haik, "RadioButton1");
    EXPECT_TRUE(settings.background);
}

// Clicking the selected button again runs nothing: settings set to values no
// handler writes stay as they are.
TEST_F(DialogChoice, ChoosingTheSelectedButtonChangesNothing)
{
    // 777 and 7 match none of the values the buttons write (400, 1500 or 2500, and 0 or 20), so a
    // handler that ran would show.
    const GameSettings odd{777, false, false, 7, true};
    const std::vector<std::pair<const char*, const char*>> selected = {
        {"nani", "RadioButton2"}, {"haik", "RadioButton1"}, {"spr", "RadioButton1"}, {"Form8", "RadioButton2"}};
    for (const auto& [object, button] : selected) {
        SCOPED_TRACE(object);
        auto dialog = makeDialog(object);
        settings = odd;
        settings.challenge = false;  // lets haik's 有り act if it ran
        const GameSettings before = settings;
        choose(*dialog, button);
        EXPECT_EQ(settings, before);
    }
}

struct CloseRow {
    const char* object;
    const char* okButton;
    int result;
};

// The expected result belongs to the dialog, not to the caption: an OK button gives mrCancel in
// spr and mrIgnore in Form8.
class OkButton : public DialogChoice, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(OkButton, ClosesWithItsResult)
{
    const CloseRow& row = GetParam();
    auto dialog = makeDialog(row.object);
    auto* ok = control<QPushButton>(*dialog, row.okButton);
    ASSERT_NE(ok, nullptr);
    bool wasOpen = false;
    const int result = showModalAndRun(*dialog, [&] {
        // Recorded inside the step, as the dialog is hidden again by the time showModalAndRun
        // returns.
        wasOpen = dialog->isVisible();
        ok->click();
    });
    EXPECT_TRUE(wasOpen);
    EXPECT_EQ(result, row.result);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(settings, start) << "OK only closes";
}

INSTANTIATE_TEST_SUITE_P(Each, OkButton,
                         ::testing::Values(CloseRow{"nani", "Button1", toolkit::mrOk},
                                           CloseRow{"haik", "Button1", toolkit::mrOk},
                                           CloseRow{"spr", "Button1", toolkit::mrCancel},
                                           CloseRow{"Form8", "Button1", toolkit::mrIgnore},
                                           CloseRow{"helpf", "Button1", toolkit::mrCancel},
                                           CloseRow{"AboutBox", "OKButton", toolkit::mrOk},
                                           CloseRow{"controlsDialog", "Button1", toolkit::mrOk}),
                         [](const auto& test) { return std::string(test.param.object); });

TEST_F(DialogChoice, TitleBarCloseKeepsTheChoicesAndGivesCancel)
{
    auto form8 = makeDialog("Form8");
    const int result = showModalAndRun(*form8, [&] {
        choose(*form8, "RadioButton1");
        // Closes within the step, so the helper finds the dialog hidden and does not close it a
        // second time.
        form8->close();
    });
    EXPECT_EQ(result, toolkit::mrCancel);
    EXPECT_TRUE(settings.challenge);
    EXPECT_EQ(settings.frameInterval, 0);

    // Shown again, it still has "する" selected.
    bool stillChosen = false;
    showModalAndRun(*form8, [&] { stillChosen = control<QRadioButton>(*form8, "RadioButton1")->isChecked(); });
    EXPECT_TRUE(stillChosen);
}

TEST_F(DialogChoice, EnterPressesOnlyTheAboutBoxDefault)
{
    for (const char* object : {"nani", "AboutBox"}) {
        SCOPED_TRACE(object);
        auto dialog = makeDialog(object);
        // Compared through std::string, since two const char* would compare addresses instead of
        // text.
        const bool isAbout = object == std::string("AboutBox");
        bool closedByEnter = false;
        showModalAndRun(*dialog, [&] {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // sendEvent delivers the key before it returns, so the next line can already read
            // whether the dialog closed. The nani dialog stays open here and is closed by the
            // helper afterwards.
            QApplication::sendEvent(dialog.get(), &enter);
            closedByEnter = !dialog->isVisible();
        });
        EXPECT_EQ(closedByEnter, isAbout);
    }
}

}  // namespace
}  // namespace zekra::test
