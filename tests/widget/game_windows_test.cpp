// The windows of the run: the main window first, the dialogs in their order
// once its first frame is on the screen (or the moment a command needs one),
// each once, with their references set; gone in the reverse order with the
// references cleared, the main window last, whose destruction writes the
// table.

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/application.h"
#include "scores/score_file.h"
#include "shell/desktop/remembered_settings.h"
#include "shell/windows/game_windows.h"
#include "tests/support/game_folder.h"
#include "world/settings.h"

namespace zekra {
namespace {

// Every main window and dialog as it is made, in order: each sets its
// caption while it is built.
class WindowsMade : public QObject {
public:
    WindowsMade() { QCoreApplication::instance()->installEventFilter(this); }
    ~WindowsMade() override { QCoreApplication::instance()->removeEventFilter(this); }

    std::vector<QObject*> order;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange &&
            (watched->inherits("QMainWindow") || watched->inherits("QDialog")) &&
            std::find(order.begin(), order.end(), watched) == order.end()) {
            order.push_back(watched);
        }
        return false;
    }
};

// The dialogs with their references, in their order of creation.
std::vector<std::pair<QWidget*, const char*>> dialogsInOrder()
{
    return {{AboutBox, "AboutBox"},
            {helpf, "helpf"},
            {HIGHSC, "HIGHSC"},
            {entry, "entry"},
            {nani, "nani"},
            {spr, "spr"},
            {haik, "haik"},
            {Form8, "Form8"},
            {controlsDialog, "controlsDialog"},
            {soundDialog, "soundDialog"}};
}

bool noDialog()
{
    for (const auto& [window, name] : dialogsInOrder()) {
        if (window != nullptr) {
            return false;
        }
    }
    return true;
}

// The names of the windows made, in the order they were made.
std::vector<std::string> namesOf(const std::vector<QObject*>& made)
{
    std::vector<std::pair<QWidget*, const char*>> all = dialogsInOrder();
    all.insert(all.begin(), {Form1, "Form1"});
    std::vector<std::string> names;
    for (QObject* window : made) {
        const auto known = std::find_if(all.begin(), all.end(), [window](const auto& w) { return w.first == window; });
        names.emplace_back(known != all.end() ? known->second : "another window");
    }
    return names;
}

TEST(GameWindowsTest, DialogsFollowTheFirstFrameInTheirOrderAndGoInReverse)
{
    testing::TemporaryGameFolder folder;
    WindowsMade made;
    std::vector<std::string> destroyed;
    auto windows = std::make_unique<GameWindows>();
    toolkit::Application::instance()->setIdleHandler({});  // the test makes the frame
    ASSERT_NE(Form1, nullptr);
    EXPECT_TRUE(noDialog()) << "a dialog made with the main window";
    bool done = true;
    Form1->appidle(done);  // the first title frame
    EXPECT_TRUE(noDialog()) << "a dialog made before the first frame was shown";
    Form1->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows->dialogsMade(); }));

    EXPECT_EQ(namesOf(made.order), (std::vector<std::string>{"Form1", "AboutBox", "helpf", "HIGHSC", "entry", "nani",
                                                             "spr", "haik", "Form8", "controlsDialog", "soundDialog"}));
    for (const auto& [window, name] : dialogsInOrder()) {
        ASSERT_NE(window, nullptr) << name;
        EXPECT_FALSE(window->isVisible()) << name << " is created hidden";
        QObject::connect(window, &QObject::destroyed, [&destroyed, name = name] { destroyed.emplace_back(name); });
    }
    QObject::connect(Form1, &QObject::destroyed, [&destroyed] { destroyed.emplace_back("Form1"); });
    bool dialogsGoneFirst = false;
    QObject::connect(Form1, &QObject::destroyed, [&] { dialogsGoneFirst = noDialog(); });

    windows->makeDialogs();  // asked for again: nothing new is made
    EXPECT_EQ(made.order.size(), 11U);

    scoreRecord.hiScore[0] = 777;  // only the exit writes it
    windows.reset();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"soundDialog", "controlsDialog", "Form8", "haik", "spr", "nani",
                                                   "entry", "HIGHSC", "helpf", "AboutBox", "Form1"}));
    EXPECT_TRUE(dialogsGoneFirst);
    EXPECT_TRUE(Form1 == nullptr && noDialog());
    QFile file(QStringLiteral("VELKORA.dta"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4), QByteArray("\x09\x03\0\0", 4)) << "the main window's destruction wrote the table";
    scoreRecord = {};
}

// Sees the client area's first paint: whether a dialog existed then, and
// the command it posts at that moment, ahead of the dialogs' own making.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QAction* command) : command_(command) { Form1->client()->installEventFilter(this); }

    bool seen = false;
    bool dialogThen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            dialogThen = !noDialog();
            QMetaObject::invokeMethod(command_, &QAction::trigger, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QAction* command_;
};

// A menu command given the moment the first title frame is on the screen,
// before the dialogs would be made: its dialog is made (all of them, in
// their order, once) and opens.
TEST(GameWindowsTest, ACommandAtTheFirstFrameOpensItsDialog)
{
    struct Case {
        QAction* TForm1::*item;
        QWidget* (*dialog)();
    };
    const Case cases[] = {
        {&TForm1::K1, [] { return static_cast<QWidget*>(nani); }},
        {&TForm1::KB1, [] { return static_cast<QWidget*>(haik); }},
        {&TForm1::K2, [] { return static_cast<QWidget*>(spr); }},
        {&TForm1::K3, [] { return static_cast<QWidget*>(Form8); }},
        {&TForm1::K4, [] { return static_cast<QWidget*>(controlsDialog); }},
        {&TForm1::sound1, [] { return static_cast<QWidget*>(soundDialog); }},
        {&TForm1::About1, [] { return static_cast<QWidget*>(AboutBox); }},
        {&TForm1::Show1, [] { return static_cast<QWidget*>(helpf); }},
        {&TForm1::BEST51, [] { return static_cast<QWidget*>(HIGHSC); }},
    };
    for (const Case& c : cases) {
        testing::TemporaryGameFolder folder;
        WindowsMade made;
        GameWindows windows;
        toolkit::Application::instance()->setIdleHandler({});
        bool done = true;
        Form1->appidle(done);  // the first title frame
        const FirstPaint paint(Form1->*c.item);
        SCOPED_TRACE((Form1->*c.item)->text().toStdString());
        bool opened = false;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* d = c.dialog(); d != nullptr && d->isVisible()) {
                opened = true;
                static_cast<toolkit::Form*>(d)->setModalResult(toolkit::mrOk);
            }
        });
        closer.start();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened && !c.dialog()->isVisible(); }));
        EXPECT_TRUE(paint.seen);
        EXPECT_FALSE(paint.dialogThen) << "a dialog existed when the first frame was painted";
        EXPECT_EQ(namesOf(made.order),
                  (std::vector<std::string>{"Form1", "AboutBox", "helpf", "HIGHSC", "entry", "nani", "spr", "haik",
                                            "Form8", "controlsDialog", "soundDialog"}));
    }
}

RememberedSettings remembering(std::int32_t powerInterval, bool fullSprites, bool background)
{
    RememberedSettings values;
    values.powerInterval = powerInterval;
    values.fullSprites = fullSprites;
    values.background = background;
    return values;
}

// The difficulty, sprite and background dialogs' selected buttons.
std::vector<QRadioButton*> selected()
{
    std::vector<QRadioButton*> buttons;
    for (QRadioButton* b : {nani->RadioButton1, nani->RadioButton2, nani->RadioButton3, spr->RadioButton1,
                            spr->RadioButton2, haik->RadioButton1, haik->RadioButton2}) {
        if (b->isChecked()) {
            buttons.push_back(b);
        }
    }
    return buttons;
}

// The windows of a test with no idle calls, in a game folder of their own.
struct Windows {
    testing::TemporaryGameFolder folder;
    GameWindows windows;
    Windows() { toolkit::Application::instance()->setIdleHandler({}); }
    ~Windows() { settings = GameSettings{}; }
};

// The remembered choices are in force before the dialogs exist, read back
// as they were applied, and the dialogs show them once made.
TEST(GameWindowsTest, RememberedChoicesHoldBeforeTheDialogsAndTheyShowThem)
{
    struct Case {
        RememberedSettings values;
        std::vector<QRadioButton*> (*shown)();  // the buttons to be selected
    };
    const Case cases[] = {
        {remembering(2500, false, false),
         [] {
             return std::vector{nani->RadioButton1, spr->RadioButton2, haik->RadioButton2};
         }},
        {remembering(400, true, false),
         [] {
             return std::vector{nani->RadioButton3, spr->RadioButton1, haik->RadioButton2};
         }},
        {remembering(1500, false, true),
         [] {
             return std::vector{nani->RadioButton2, spr->RadioButton2, haik->RadioButton1};
         }},
        {remembering(400, true, true),
         [] {
             return std::vector{nani->RadioButton3, spr->RadioButton1, haik->RadioButton1};
         }},
    };
    for (const Case& c : cases) {
        Windows made;
        applySettings(c.values);
        ASSERT_TRUE(noDialog());
        const GameSettings inForce = settings;
        EXPECT_EQ(inForce.powerInterval, c.values.powerInterval);
        EXPECT_EQ(inForce.fullSprites, c.values.fullSprites);
        EXPECT_EQ(inForce.background, c.values.background);
        EXPECT_EQ(currentSettings(), c.values) << "read back before the dialogs";

        made.windows.makeDialogs();
        EXPECT_EQ(selected(), c.shown());
        EXPECT_TRUE(Form8->RadioButton2->isChecked()) << "challenge mode is never remembered";
        EXPECT_EQ(settings, inForce);
        EXPECT_EQ(currentSettings(), c.values) << "read back from the dialogs";
    }
}

// A watched game sets the settings its recording gives, frame by frame; the
// dialogs made meanwhile show the remembered choices and change none of the
// settings.
TEST(GameWindowsTest, DialogsMadeDuringAWatchLeaveItsSettings)
{
    Windows made;
    applySettings(remembering(2500, false, false));
    GameSettings recorded = settings;
    recorded.powerInterval = 400;
    recorded.fullSprites = true;
    recorded.background = true;
    settings = recorded;  // as the watch's script does
    made.windows.makeDialogs();
    EXPECT_EQ(settings, recorded);
    EXPECT_EQ(selected(), (std::vector{nani->RadioButton1, spr->RadioButton2, haik->RadioButton2}));
}

// New windows begin with the dialogs' designed choices, whatever the windows
// before them were given.
TEST(GameWindowsTest, NewWindowsBeginWithTheDesignedChoices)
{
    {
        const Windows earlier;
        applySettings(remembering(400, false, false));
    }
    Windows made;
    EXPECT_EQ(currentSettings(), RememberedSettings{});
    made.windows.makeDialogs();
    EXPECT_EQ(selected(), (std::vector{nani->RadioButton2, spr->RadioButton1, haik->RadioButton1}));
}

// The menu bar is the window's own on every desktop: the window's size and
// the dialogs' places count on it, and no global menu bar is asked for.
TEST(GameWindowsTest, TheMenuBarIsTheWindowsOwn)
{
    testing::TemporaryGameFolder folder;
    const GameWindows windows;
    toolkit::Application::instance()->setIdleHandler({});
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
    EXPECT_FALSE(Form1->menuBar()->isNativeMenuBar());
}

}  // namespace
}  // namespace zekra
