// The nine windows of the run: made with their references set, gone in the
// reverse order with the references cleared, the main window last, whose
// destruction writes the table.

#include <gtest/gtest.h>

#include <QFile>
#include <QMenuBar>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/application.h"
#include "scores/score_file.h"
#include "shell/windows/game_windows.h"
#include "tests/support/game_folder.h"

namespace zekra {
namespace {

TEST(GameWindowsTest, TenWindowsWithTheirReferencesGoneInReverse)
{
    testing::TemporaryGameFolder folder;
    std::vector<std::string> destroyed;
    auto windows = std::make_unique<GameWindows>();
    toolkit::Application::instance()->setIdleHandler({});
    const std::vector<std::pair<QWidget*, const char*>> inOrder = {
        {Form1, "Form1"}, {AboutBox, "AboutBox"}, {helpf, "helpf"}, {HIGHSC, "HIGHSC"}, {entry, "entry"},
        {nani, "nani"},   {spr, "spr"},           {haik, "haik"},   {Form8, "Form8"}, {controlsDialog, "controlsDialog"}};
    for (const auto& [window, name] : inOrder) {
        ASSERT_NE(window, nullptr) << name;
        EXPECT_FALSE(window->isVisible()) << name << " is created hidden";
        QObject::connect(window, &QObject::destroyed, [&destroyed, name = name] { destroyed.emplace_back(name); });
    }
    bool dialogsGoneFirst = false;
    QObject::connect(Form1, &QObject::destroyed, [&] {
        dialogsGoneFirst = AboutBox == nullptr && Form8 == nullptr && HIGHSC == nullptr;
    });

    scoreRecord.hiScore[0] = 777;  // only the exit writes it
    windows.reset();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"controlsDialog", "Form8", "haik", "spr", "nani", "entry", "HIGHSC", "helpf",
                                                   "AboutBox", "Form1"}));
    EXPECT_TRUE(dialogsGoneFirst);
    EXPECT_TRUE(Form1 == nullptr && AboutBox == nullptr && helpf == nullptr && HIGHSC == nullptr &&
                entry == nullptr && nani == nullptr && spr == nullptr && haik == nullptr && Form8 == nullptr &&
                controlsDialog == nullptr);
    QFile file(QStringLiteral("VELKORA.dta"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4), QByteArray("\x09\x03\0\0", 4)) << "the main window's destruction wrote the table";
    scoreRecord = {};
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
