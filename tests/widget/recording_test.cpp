// A game played through the frame tick, with keys pressed and released,
// the difficulty changed in its dialog while frames run behind it, deaths,
// the game over and a name: the file it leaves in replays/ replays to the
// same world, frame count and score.

#include <gtest/gtest.h>

#include <QAction>
#include <QEventLoop>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "platform/toolkit/application.h"
#include "platform/runtime/random.h"
#include "platform/toolkit/error_box.h"
#include "scores/replay_keeping.h"
#include "scores/score_file.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/Unit3.h"
#include "shell/windows/Unit4.h"
#include "shell/windows/Unit5.h"
#include "shell/play/game_recording.h"
#include "shell/windows/game_windows.h"
#include "tests/support/fake_clock.h"
#include "tests/support/game_folder.h"
#include "world/replay/replay_file.h"
#include "world/replay/replay_run.h"
#include "world/replay/script_inputs.h"
#include "world/replay/trace.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {
namespace {

using testing::FakeClock;
using testing::TemporaryGameFolder;

std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The world as the trace shows it, labelled with frame 0.
std::string worldNow()
{
    replay::TraceBuffer buffer;
    replay::appendTraceLine(buffer, 0, nullptr);
    return std::string(buffer.view());
}

void key(TForm1& form, bool down, Qt::Key k)
{
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, k, Qt::NoModifier);
    down ? form.FormKeyDown(event) : form.FormKeyUp(event);
}

class Recording : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolkit::setErrorBoxHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        windows_ = std::make_unique<GameWindows>();
        windows_->makeDialogs();
        form_ = Form1;
        ASSERT_FALSE(form_->watching());
    }
    void TearDown() override
    {
        toolkit::Application::instance()->setIdleHandler({});
        windows_.reset();
        toolkit::setErrorBoxHandler(nullptr);
        settings = GameSettings{};
        keys = 0;
    }

    TemporaryGameFolder folder_;
    FakeClock clock_{1000, 25};  // every wait is over at its first reading
    std::unique_ptr<GameWindows> windows_;
    TForm1* form_ = nullptr;
};

TEST_F(Recording, GameReplaysToTheSameWorldFramesAndScore)
{
    auto* app = toolkit::Application::instance();
    std::int32_t lastPlayFrame = 0;
    std::map<std::int32_t, std::string> windowStates;
    int framesBehindDialog = 0;
    bool tableOfferedTheGame = false;
    bool askDialog = false;
    QEventLoop loop;
    // Asked for in the middle of a play frame, at the first reading of its
    // wait, as a click on the menu comes.
    FakeClock::onRead([&] {
        if (askDialog) {
            askDialog = false;
            form_->K1->trigger();
        }
    });
    app->setIdleHandler([&](bool& done) {
        const bool play = !titleMode && !gameOver;
        if (play && app->idleLevel() == 0) {
            // The player's hands, between frames.
            switch (frameNo) {
            case 1: key(*form_, true, Qt::Key_Space); break;
            case 40: key(*form_, true, Qt::Key_Left); break;
            case 90: key(*form_, false, Qt::Key_Left); break;
            case 91: key(*form_, true, Qt::Key_Right); break;
            case 200: key(*form_, true, Qt::Key_Up); break;
            case 260: key(*form_, false, Qt::Key_Right); key(*form_, false, Qt::Key_Up); break;
            case 700: key(*form_, false, Qt::Key_Space); break;  // and wait for the end
            default: break;
            }
            askDialog = frameNo == 300;
        }
        if (nani->isVisible() && ++framesBehindDialog == 40) {
            nani->findChild<QRadioButton*>(QStringLiteral("RadioButton3"))->click();  // EASY: 400
            nani->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        }
        if (entry->isVisible()) {
            entry->Edit1->setText(QString::fromUtf8("記録\"係\""));
            entry->Button1->click();
        }
        if (HIGHSC->isVisible()) {
            tableOfferedTheGame = !HIGHSC->PlayButtons[0]->isHidden();
            HIGHSC->Button1->click();
        }
        if (play) {
            lastPlayFrame = frameNo;
        }
        const std::int32_t before = frameNo;
        form_->appidle(done);
        // The world after the last counters that ran, whatever nested frames
        // ran meanwhile.
        if (frameNo != before) {
            windowStates[frameNo - 1] = worldNow();
        }
        if (gameOver && app->idleLevel() == 0) {
            loop.quit();
        }
    });
    QTimer::singleShot(60000, &loop, [&] {
        ADD_FAILURE() << "no game over within a minute";
        loop.quit();
    });
    form_->Button1Click();
    loop.exec();
    app->setIdleHandler({});
    FakeClock::onRead(nullptr);
    ASSERT_TRUE(gameOver);
    EXPECT_GE(framesBehindDialog, 40) << "the game ran on behind the dialog";
    EXPECT_TRUE(tableOfferedTheGame) << "the table shown at the game over offers the game just played";
    EXPECT_EQ(settings.powerInterval, 400);
    const std::int32_t windowScore = score;
    const std::string windowWorld = worldNow();
    EXPECT_GT(windowScore, 0) << "the game should have shot something down";

    // The new first place's game is the one just played.
    const auto files = recordedGamesOfTable();
    ASSERT_TRUE(files[0].has_value());
    const std::string text = readText(*files[0]);
    const std::optional<GameSummary> summary = readSummary(text);
    ASSERT_TRUE(summary.has_value()) << text;
    EXPECT_EQ(summary->score, windowScore);
    EXPECT_EQ(summary->frames, lastPlayFrame);
    EXPECT_EQ(summary->names, std::vector<std::string>{"記録\"係\""});

    const replay::ParseResult parsed = replay::parseReplay(text);
    ASSERT_FALSE(parsed.error.has_value()) << parsed.error->message;
    EXPECT_EQ(parsed.script.frames, lastPlayFrame);
    EXPECT_EQ(parsed.script.powerInterval, 1500);
    ASSERT_EQ(parsed.script.powerIntervalChanges.size(), 1u);
    EXPECT_EQ(parsed.script.powerIntervalChanges[0].interval, 400);
    EXPECT_GT(parsed.script.powerIntervalChanges[0].frame, 300);
    EXPECT_EQ(parsed.script.keyChanges.size(), 7u) << text;

    std::FILE* trace = std::tmpfile();
    replay::runReplay(parsed.script, trace);
    std::rewind(trace);
    std::string lastLine;
    for (char line[65536]; std::fgets(line, sizeof line, trace) != nullptr;) {
        lastLine = line;
    }
    std::fclose(trace);
    EXPECT_EQ(lastLine, "end " + std::to_string(lastPlayFrame) + " " + std::to_string(windowScore) + "\n");
    EXPECT_EQ(worldNow(), windowWorld);

    // And frame by frame, wherever the window's world could be seen.
    resetWorldWithSeed(0, parsed.script.seed);
    placePlayerShip();
    replay::ScriptInputs inputs(parsed.script);
    int compared = 0;
    for (std::int32_t n = 1; n <= parsed.script.frames; ++n) {
        inputs.apply(n);
        replay::playWorldFrame();
        if (const auto seen = windowStates.find(n); seen != windowStates.end()) {
            ASSERT_EQ(worldNow(), seen->second) << "frame " << n;
            ++compared;
        }
    }
    EXPECT_GT(compared, lastPlayFrame - 5);
}

// After Retry the generator is seeded from the clock and nothing draws
// before the first frame: the file holds that seed as it was set. A game
// under way when the program ends is saved, without a name.
TEST_F(Recording, AGameUnderWayAtTheEndIsSavedWithTheSeedTheResetSet)
{
    toolkit::Application::instance()->setIdleHandler({});
    bool done = false;
    form_->Button1Click();
    form_->appidle(done);
    lives = -1;  // a quick end to the first game
    scoreRecord.hiScore = {50, 40, 30, 20, 10};  // below the table: no name asked
    form_->appidle(done);
    ASSERT_TRUE(gameOver);
    form_->Button3Click();  // Retry
    const std::uint32_t seeded = randSeed;
    form_->appidle(done);  // a title frame draws nothing at random
    form_->Button1Click();
    for (int i = 0; i < 25; ++i) {
        form_->appidle(done);
    }
    const std::int32_t scoreAtEnd = score;
    windows_.reset();  // the program's end

    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator("replays")) {
        if (e.path().extension() == ".replay") {  // not the program's record of them
            files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 2u);
    const std::string text = readText(files[1]);
    const replay::ParseResult parsed = replay::parseReplay(text);
    ASSERT_FALSE(parsed.error.has_value());
    EXPECT_EQ(parsed.script.seed, seeded);
    EXPECT_EQ(parsed.script.frames, 25);
    const std::optional<GameSummary> summary = readSummary(text);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->frames, 25);
    EXPECT_EQ(summary->score, scoreAtEnd);
    EXPECT_TRUE(summary->names.empty());
    EXPECT_EQ(readSummary(readText(files[0]))->frames, 2) << "the first game, ended by its game over";
}

}  // namespace
}  // namespace zekra
