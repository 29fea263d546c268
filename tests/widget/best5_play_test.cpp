// The BEST 5 table offers the recorded game of each place whose file is
// there, by a button beside the place or a double-click on its row.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/toolkit/owned_window.h"
#include "scores/replay_keeping.h"
#include "scores/score_file.h"
#include "scores/shift_jis.h"
#include "shell/windows/Unit3.h"
#include "shell/play/best5_menu.h"
#include "tests/support/game_folder.h"

namespace zekra {
namespace {

namespace fs = std::filesystem;

// The file is closed when the temporary stream dies at the end of the statement, so a later fill
// can read it whole. The path is relative to the current folder, and calling again with `replays`
// already there is no error.
void writeGame(const char* name, std::int32_t score, std::vector<std::string> names)
{
    fs::create_directory("replays");
    std::ofstream(fs::path("replays") / name) << summaryComments({"d", score, 5, std::move(names)})
                                              << "seed 1\nframes 5\n";
}

// Sent straight to the widget, without the event queue, so its effect is complete on return. The
// point is in the widget's own coordinates.
void doubleClick(QWidget& widget, int x, int y)
{
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(x, y), QPointF(x, y), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

struct Best5Play : ::testing::Test {
    void SetUp() override
    {
        scoreRecord = {};
        scoreRecord.hiScore = {900, 500, 0, 0, 0};
        setNameBytes(scoreRecord.hiName[0], encodeName("ケン"));
        setNameBytes(scoreRecord.hiName[1], encodeName("B"));
        writeGame("20261220-100000-000.replay", 900, {"ケン"});
        writeGame("20261220-100100-000.replay", 500, {});  // did not enter the table
        // Places 3 to 5 all hold score 0 and no name, so this one game matches three equal rows;
        // the first test expects only place 3 to offer it.
        writeGame("20261220-100200-000.replay", 0, {""});
        THIGHSC::setWatcher([this](const fs::path& file) { watched_.push_back(file.filename().string()); });
    }
    void TearDown() override
    {
        // The watcher captures this fixture, so it must go before the fixture does.
        THIGHSC::setWatcher(nullptr);
        scoreRecord = {};
    }

    std::vector<bool> offered() const
    {
        std::vector<bool> shown;
        for (QPushButton* button : HIGHSC->PlayButtons) {
            // isHidden tells of the button itself, whether or not its dialog is on screen.
            shown.push_back(!button->isHidden());
        }
        return shown;
    }

    testing::TemporaryGameFolder folder_;
    toolkit::OwnedWindow<THIGHSC> highsc_{HIGHSC};
    std::vector<std::string> watched_;
};

TEST_F(Best5Play, EachPlaceWithARecordedGameOffersIt)
{
    fillBest5Labels();
    EXPECT_EQ(offered(), (std::vector<bool>{true, false, true, false, false}));
    for (std::size_t k = 0; k < 5; ++k) {
        const QRect button = HIGHSC->PlayButtons[k]->geometry();
        EXPECT_LT(button.right(), 60) << "left of the score label";
        // Rows start at 40 and lie 50 apart: for place 3, 40 + 100 + 9 = 149.
        EXPECT_TRUE(button.contains(button.left() + 1, 40 + 50 * static_cast<int>(k) + 9)) << "on the row";
    }

    HIGHSC->PlayButtons[0]->click();
    doubleClick(*HIGHSC, 250, 145);  // place 3's row, on its name
    doubleClick(*HIGHSC, 100, 95);   // place 2: no game
    doubleClick(*HIGHSC, 100, 10);   // above the rows
    doubleClick(*HIGHSC, 150, 300);  // below them, at the OK button's height
    EXPECT_EQ(watched_, (std::vector<std::string>{"20261220-100000-000.replay", "20261220-100200-000.replay"}));
}

TEST_F(Best5Play, AGameWhoseFileIsGoneIsNotPlayed)
{
    fillBest5Labels();
    // Removed after the fill, so the button still shows and the click itself has to notice the
    // loss.
    fs::remove("replays/20261220-100000-000.replay");
    HIGHSC->PlayButtons[0]->click();
    EXPECT_TRUE(watched_.empty());
    EXPECT_TRUE(HIGHSC->PlayButtons[0]->isHidden());

    // Without even the folder, the fill must still succeed and offer nothing.
    fs::remove_all("replays");
    fillBest5Labels();
    EXPECT_EQ(offered(), std::vector<bool>(5, false));
}

}  // namespace
}  // namespace zekra
