// The English interface: every text of the menu and the dialogs translated,
// each fitting its control as the Japanese one must; Japanese stays the
// default, and the language item names the other language.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "platform/toolkit/application.h"
#include "platform/toolkit/error_box.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/Unit3.h"
#include "shell/windows/Unit4.h"
#include "shell/desktop/language.h"
#include "tests/widget/dialog_fixture.h"
#include "tests/support/game_folder.h"

namespace zekra {
namespace {

// 0x7e is the last printable ASCII character, so Japanese text fails, and so do full-width Latin
// letters. An empty text passes, which suits controls without one.
bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7e) {
            return false;
        }
    }
    return true;
}

// Room a control's text needs, by the control's own measure.
int neededWidth(QWidget& widget)
{
    // An empty title needs no room. Otherwise 12 pixels are added for the inset.
    if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        // The caption sits on the frame line, inset from its left end.
        return group->title().isEmpty() ? 0 : group->fontMetrics().horizontalAdvance(group->title()) + 12;
    }
    // The & that marks the shortcut letter is not drawn, so it is taken out before measuring:
    // "&Start!" is measured as "Start!", plus 8 pixels for margins.
    if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        // Qt's hint holds a least width of its own; the text and its margins are what count.
        return button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) + 8;
    }
    return widget.sizeHint().width();
}

QString textOf(QWidget& widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(&widget)) return group->title();
    return {};
}

// The language is shared by the whole program, so TearDown goes back to Japanese for the tests
// that expect it. If English is refused, the fatal failure in SetUp keeps the test body from
// running.
class EnglishInterface : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("en"))); }
    void TearDown() override { setInterfaceLanguage(QStringLiteral("ja")); }
};

class EnglishDialogs : public EnglishInterface, public ::testing::WithParamInterface<const char*> {};

// Hands each dialog over as a plain QWidget, which is enough for comparing texts and places.
// Unknown names throw in makeDialog.
std::unique_ptr<QWidget> makeWindow(const std::string& object)
{
    if (object == "entry") return std::make_unique<Tentry>();
    if (object == "HIGHSC") return std::make_unique<THIGHSC>();
    return test::makeDialog(object);
}

TEST_P(EnglishDialogs, EveryTextIsEnglishAndFitsItsControl)
{
    // The language is switched before each window is built, because a window takes its texts when
    // it is made. The Japanese window has to keep its own after the switch, or nothing would count
    // as translated.
    setInterfaceLanguage(QStringLiteral("ja"));
    const std::unique_ptr<QWidget> japanese = makeWindow(GetParam());
    setInterfaceLanguage(QStringLiteral("en"));
    const std::unique_ptr<QWidget> english = makeWindow(GetParam());

    EXPECT_TRUE(isAscii(english->windowTitle())) << english->windowTitle().toStdString();
    int translated = 0;
    // Both windows are built alike, so their controls pair up in order.
    const QList<QWidget*> originals = japanese->findChildren<QWidget*>();
    const QList<QWidget*> widgets = english->findChildren<QWidget*>();
    // The loop reads both lists with one index, so unequal counts must stop the test here.
    ASSERT_EQ(widgets.size(), originals.size());
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        QWidget* widget = widgets[i];
        QWidget* original = originals[i];
        const QString text = textOf(*widget);
        SCOPED_TRACE(widget->objectName().toStdString() + ": " + text.toStdString());
        EXPECT_TRUE(isAscii(text));
        EXPECT_EQ(widget->geometry(), original->geometry()) << "the design's places stay";
        if (text == textOf(*original)) {
            continue;  // the game's own words (OK, HARD, Version 1.3) are no translation
        }
        // Reached only by texts that differ between the languages; the ASCII and geometry checks
        // above cover the unchanged ones too.
        ++translated;
        // The text fits its control and ends inside the window or box.
        EXPECT_LE(neededWidth(*widget), widget->width());
        // Fitting the control's own width is not enough if the control reaches past its parent. At
        // x 10 with 90 pixels needed, the text ends at 100, which a parent 120 wide still holds.
        EXPECT_LE(widget->x() + neededWidth(*widget), widget->parentWidget()->width());
    }
    // These two may count none: nani's captions are the same in both languages and HIGHSC has
    // empty labels beside its OK. Their window titles are not part of the count.
    if (GetParam() != std::string("nani") && GetParam() != std::string("HIGHSC")) {
        EXPECT_GT(translated, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EnglishDialogs,
                         ::testing::Values("nani", "haik", "spr", "Form8", "helpf", "AboutBox", "entry", "HIGHSC",
                                           "controlsDialog"));

class EnglishMenu : public EnglishInterface {
protected:
    // The language is set before the form is built, so that the menu is made in English. The error
    // handler comes before the form as well, to swallow messages raised while it is constructed.
    // The idle handler is cleared last, so none set during construction stays in place.
    void SetUp() override
    {
        EnglishInterface::SetUp();
        toolkit::setErrorBoxHandler([](const QString&) {});
        form_ = std::make_unique<TForm1>();
        toolkit::Application::instance()->setIdleHandler({});
    }
    // Undone in reverse: the form goes while the silent error handler is still in place, and the
    // language is restored last.
    void TearDown() override
    {
        form_.reset();
        toolkit::setErrorBoxHandler(nullptr);
        EnglishInterface::TearDown();
    }

    // A member, so it exists before SetUp builds the form. It is also declared ahead of form_ and
    // so destroyed after it.
    testing::TemporaryGameFolder folder_;
    std::unique_ptr<TForm1> form_;
};

// Flattens the menu bar into one list, each top entry followed by its items, with "-" for a
// separator. Each top entry must have a menu, and submenus are not opened up.
QStringList menuTexts(TForm1& form)
{
    QStringList seen;
    for (QAction* top : form.menuBar()->actions()) {
        seen << top->text();
        for (QAction* item : top->menu()->actions()) {
            seen << (item->isSeparator() ? QStringLiteral("-") : item->text());
        }
    }
    return seen;
}

TEST_F(EnglishMenu, HasEveryItemInEnglishWithTheLanguageItemLastInOptions)
{
    // The entries &Game, &Options and &Help are the top menus; what follows each is its content in
    // order, so moving an item fails the test as well as renaming it.
    const QStringList expected{QStringLiteral("&Game"),         QStringLiteral("&BEST 5"),
                               QStringLiteral("-"),             QStringLiteral("E&xit"),
                               QStringLiteral("&Options"),      QStringLiteral("&Difficulty"),
                               QStringLiteral("&Background"),   QStringLiteral("&Sprites"),
                               QStringLiteral("&Controls"),
                               QStringLiteral("-"),             QStringLiteral("Challenge!!"),
                               QStringLiteral("&Version Info"), QStringLiteral("-"),
                               QStringLiteral("&Fullscreen"),   QStringLiteral("&Zoom"),
                               QStringLiteral("So&und"),        QStringLiteral("&Mute"),
                               QStringLiteral("-"),
                               QString::fromUtf8("日本語 (&Japanese)"), QStringLiteral("&Help"),
                               QStringLiteral("How to &Play")};
    EXPECT_EQ(menuTexts(*form_), expected);
    EXPECT_EQ(form_->N1->actions().constLast(), form_->Lang1);
    // The game's own words stay as they are in both languages.
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Zekra for Windows"));
    EXPECT_EQ(form_->Button1->text(), QStringLiteral("&Start!"));
}

TEST(InterfaceLanguage, JapaneseByDefaultAndForUnknownLanguages)
{
    EXPECT_EQ(interfaceLanguage(), QStringLiteral("ja"));
    // An unknown language is refused with false, and Japanese is still in force afterwards.
    EXPECT_FALSE(setInterfaceLanguage(QStringLiteral("fr")));
    EXPECT_EQ(interfaceLanguage(), QStringLiteral("ja"));
    auto dialog = test::makeDialog("nani");
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("難易度設定"));
    // Switching back from English leaves no English behind.
    ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("en")));
    EXPECT_EQ(test::makeDialog("nani")->windowTitle(), QStringLiteral("Difficulty"));
    ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("ja")));
    EXPECT_EQ(test::makeDialog("nani")->windowTitle(), QString::fromUtf8("難易度設定"));
}

// The program path stays first and the remaining arguments keep their order. "--lang en" drops two
// words, "--lang=ja" one, and a repeated option goes each time. The word after --dir is taken as
// its value before it could be read as an option.
TEST(InterfaceLanguage, RestartKeepsEveryArgumentButTheLanguage)
{
    struct Case {
        QStringList given;
        QStringList kept;
    };
    const QString zekra = QStringLiteral("/opt/games/bin/zekra");
    for (const Case& c : {Case{{zekra}, {zekra}},
                          Case{{zekra, "--lang", "en", "--dir", "/g"}, {zekra, "--dir", "/g"}},
                          Case{{zekra, "--dir", "/g", "--lang=ja"}, {zekra, "--dir", "/g"}},
                          Case{{zekra, "--lang", "en", "--lang", "ja"}, {zekra}},
                          // A folder named --lang is a folder, not the option.
                          Case{{zekra, "--dir", "--lang"}, {zekra, "--dir", "--lang"}}}) {
        EXPECT_EQ(restartArguments(c.given), c.kept) << c.given.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace zekra
