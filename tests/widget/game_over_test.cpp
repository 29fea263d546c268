// The game-over sequence with its dialogs answered by a scripted player.

#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/error_box.h"
#include "platform/toolkit/owned_window.h"
#include "render/render_target.h"
#include "render/sprite_sheets.h"
#include "scores/score_file.h"
#include "scores/shift_jis.h"
#include "shell/windows/Unit3.h"
#include "shell/windows/Unit4.h"
#include "shell/play/best5_menu.h"
#include "shell/play/game_over.h"
#include "tests/widget/error_boxes.h"
#include "tests/widget/score_dir.h"
#include "world/world_state.h"

namespace zekra {
namespace {

// Builds the image of a score file holding these five scores, with the names left as a new record
// has them. The cast size covers the whole record, so a test can compare this array byte for byte
// with the file on disk.
QByteArray tableBytes(std::array<std::int32_t, 5> scores)
{
    ScoreRecord table;
    table.hiScore = scores;
    const RecordBytes bytes = toBytes(table);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

ScoreRecord tableOf(const QByteArray& file)
{
    return fromBytes(std::span(reinterpret_cast<const std::uint8_t*>(file.constData()), static_cast<std::size_t>(file.size())));
}

// The sequence opens modal dialogs and blocks the test inside runGameOver, so the answers have to
// come from a timer that fires within the dialogs' own event loops. Each test calls start first,
// then runs the sequence, and checks events_ for the dialogs in the order they were answered.
class GameOver : public test::InScoreDir {
protected:
    void SetUp() override
    {
        InScoreDir::SetUp();
        window_.surface = Surface(320, 420);
        // Window and back buffer both start white, so a spot the sequence fails to paint shows up
        // in the later checks for black.
        window_.surface.fill(white);
        window_.setCellFont(QFont(QStringLiteral("DejaVu Sans")), 27);
        window_.fontColour = aqua;
        window_.brushColour = black;
        setWindowCanvas(window_);
        buffer.setSize(320, 420);
        buffer.fill(white);

        // The player: types the next name into the name entry and presses
        // OK, and closes the table, noting what the file held at that moment.
        player_.setInterval(5);
        QObject::connect(&player_, &QTimer::timeout, [this] {
            if (entry->isVisible()) {
                events_.push_back("entry");
                // at() throws when more names are asked for than a test supplied, so an unexpected
                // extra entry dialog cannot pass unnoticed.
                entry->Edit1->setText(QString::fromUtf8(names_.at(namesUsed_++)));
                entry->Button1->click();
            } else if (HIGHSC->isVisible()) {
                events_.push_back("table");
                fileWhenShown_ = scoreFile();
                if (onTable_) {
                    // The action is taken out and the member cleared before the call, so it runs
                    // once; this tick leaves the table open, and a later tick with the table
                    // showing presses its button.
                    auto action = std::move(onTable_);
                    onTable_ = nullptr;
                    action();
                } else {
                    HIGHSC->Button1->click();
                }
            }
        });
        player_.start();
    }

    void TearDown() override
    {
        // Stopped before the base class cleans up, so no late tick reads the score file or presses
        // a button meanwhile.
        player_.stop();
        InScoreDir::TearDown();
    }

    // Puts the file and the loaded table in step, then sets the state in which a game ends. Lives
    // at -1 and gameOver false are both values the sequence must change, which
    // expectPictureTextsAndBlack relies on.
    void start(const QByteArray& file, std::int32_t finalScore)
    {
        writeScoreFile(file);
        loadScores();
        score = finalScore;
        lives = -1;
        gameOver = false;
    }

    bool anyPixel(const Surface& s, QRect area, const std::function<bool(Colour)>& test) const
    {
        // QRect's bottom() and right() are the last row and column inside it, hence <=: a top of 0
        // and height of 215 scans rows 0 to 214.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (test(s.pixel(x, y))) {
                    return true;
                }
            }
        }
        return false;
    }

    void expectPictureTextsAndBlack()
    {
        EXPECT_EQ(lives, 0);
        EXPECT_TRUE(gameOver);
        const Surface& win = window_.surface;
        // Blacked out but for the two texts below the wave's region.
        EXPECT_FALSE(anyPixel(win, QRect(0, 0, 320, 215), [](Colour c) { return c != black; }));
        EXPECT_FALSE(anyPixel(win, QRect(0, 290, 320, 130), [](Colour c) { return c != black; }));
        EXPECT_TRUE(anyPixel(win, QRect(80, 220, 240, 25), [](Colour c) { return c == aqua; })) << "YOUR SCORE";
        EXPECT_TRUE(anyPixel(win, QRect(150, 245, 170, 30), [](Colour c) { return c == aqua; })) << "the score";
        EXPECT_FALSE(anyPixel(win, QRect(0, 220, 78, 60), [](Colour c) { return c != black; }));
        // The back buffer: the game-over picture in its corner, black elsewhere.
        const Surface& gameov = picture(PictureId::gameov);
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 300; ++x) {
                // A fatal check ends this helper at the first wrong pixel, instead of reporting up
                // to 24000 of them.
                ASSERT_EQ(buffer.pixel(x, y), gameov.pixel(x, y)) << x << "," << y;
            }
        }
        // These two areas, the 20 columns right of the picture and the 340 rows under it, cover
        // the rest of the 320 by 420 buffer.
        EXPECT_FALSE(anyPixel(buffer, QRect(300, 0, 20, 420), [](Colour c) { return c != black; }));
        EXPECT_FALSE(anyPixel(buffer, QRect(0, 80, 320, 340), [](Colour c) { return c != black; }));
    }

    // Both windows are declared before player_, so the timer is destroyed first and cannot outlive
    // the dialogs it presses.
    toolkit::OwnedWindow<THIGHSC> highsc_{HIGHSC};
    toolkit::OwnedWindow<Tentry> entry_{entry};
    Canvas window_;
    QTimer player_;
    std::vector<std::string> names_{"FIRST", "SECOND"};
    std::size_t namesUsed_ = 0;
    std::vector<std::string> events_;
    test::ErrorBoxes errors_;
    QByteArray fileWhenShown_;
    std::function<void()> onTable_;
};

TEST_F(GameOver, NewBestAsksTheNameSavesAndShowsTheTable)
{
    start(QByteArray(100, '\0'), 1000);
    runGameOver();

    EXPECT_EQ(events_, (std::vector<std::string>{"entry", "table"}));
    EXPECT_EQ(scoreRecord.hiScore[0], 1000);
    EXPECT_EQ(nameBytes(scoreRecord.hiName[0]), "FIRST");
    EXPECT_EQ(HIGHSC->Label1->text(), QStringLiteral("1000"));
    EXPECT_EQ(HIGHSC->Label2->text(), QStringLiteral("FIRST"));
    // Written before the table was even shown, not only at exit.
    EXPECT_EQ(tableOf(fileWhenShown_), scoreRecord);
    expectPictureTextsAndBlack();
    EXPECT_TRUE(errors_.texts().empty());
}

TEST_F(GameOver, ScoreBelowTheTableShowsNothingAndWritesNothing)
{
    const QByteArray file = tableBytes({500, 400, 300, 200, 100});
    start(file, 50);
    runGameOver();

    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(scoreFile(), file);
    expectPictureTextsAndBlack();
}

TEST_F(GameOver, OutOfOrderTableAsksTwice)
{
    // 200 beats the first 0 below 500, giving 100, 500, 200, 0, 0 under FIRST. It also beats the
    // 100 on top, so SECOND goes in at index 0 and pushes FIRST from index 2 to 3.
    start(tableBytes({100, 500, 0, 0, 0}), 200);
    runGameOver();

    EXPECT_EQ(events_, (std::vector<std::string>{"entry", "entry", "table"}));
    EXPECT_EQ(scoreRecord.hiScore, (std::array<std::int32_t, 5>{200, 100, 500, 200, 0}));
    EXPECT_EQ(nameBytes(scoreRecord.hiName[0]), "SECOND");
    EXPECT_EQ(nameBytes(scoreRecord.hiName[3]), "FIRST");
    EXPECT_EQ(tableOf(scoreFile()), scoreRecord);
}

TEST_F(GameOver, NameIsCutToFifteenBytes)
{
    names_ = {"ABCDEFGHIJKLMNOPQRST"};
    start(QByteArray(100, '\0'), 10);
    runGameOver();
    EXPECT_EQ(nameBytes(scoreRecord.hiName[0]), "ABCDEFGHIJKLMNO");
    // The five 4-byte scores fill bytes 0 to 19, and the text of the first name starts at byte 21.
    EXPECT_EQ(scoreFile().mid(21, 15), QByteArray("ABCDEFGHIJKLMNO"));
}

TEST_F(GameOver, EndingBehindTheMenuTableClosesItAndRunsWhole)
{
    start(QByteArray(100, '\0'), 700);
    // The first display is the menu's; the game ends behind it, as a
    // frame run by its modal loop would.
    onTable_ = [] { QTimer::singleShot(0, [] { runGameOver(); }); };
    showBest5FromMenu();

    EXPECT_EQ(events_, (std::vector<std::string>{"table", "entry", "table"}));
    EXPECT_FALSE(HIGHSC->isVisible());
    EXPECT_EQ(HIGHSC->Label1->text(), QStringLiteral("700"));
    EXPECT_EQ(tableOf(scoreFile()).hiScore[0], 700);
    expectPictureTextsAndBlack();
    EXPECT_TRUE(errors_.texts().empty());
}

TEST_F(GameOver, FailedWriteIsShownAndTheSequenceGoesOn)
{
    start(QByteArray(100, '\0'), 300);
    // The file has to go first, since a directory cannot be made under a name already taken.
    QFile::remove(QStringLiteral("VELKORA.dta"));
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("VELKORA.dta")));  // cannot be opened for writing
    runGameOver();

    EXPECT_EQ(events_, (std::vector<std::string>{"entry", "table"}));
    EXPECT_EQ(errors_.texts(), (std::vector<std::string>{"I/O error " + std::to_string(EISDIR) + "."}));
    // The new best stays in the table in memory although it never reached the disk.
    EXPECT_EQ(scoreRecord.hiScore[0], 300);
    expectPictureTextsAndBlack();
}

}  // namespace
}  // namespace zekra
