#include "shell/play/game_over.h"

#include <QString>
#include <algorithm>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "platform/toolkit/error_box.h"
#include "render/render_target.h"
#include "render/sprite_sheets.h"
#include "scores/ranking.h"
#include "scores/score_file.h"
#include "scores/shift_jis.h"
#include "shell/play/best5_menu.h"
#include "shell/play/game_recording.h"
#include "shell/windows/Unit4.h"
#include "world/world_state.h"

namespace zekra {

void rankScore()
{
    std::string typed;
    rankScore(
        scoreRecord, score,
        [&typed] {
            typed = entry->askName();
            recordNameEntered(typed);
            return typed;
        },
        // Difference 5: written after each insertion, not only at exit. A
        // failed write is shown and the game goes on; the save at exit
        // tries again.
        [&typed] {
            noteNewEntry(score, encodeName(typed));
            toolkit::runHandler([] { saveScores(); });
        });
}

namespace {

// Lives below 0 read 0 from here on; a watched game stopped before its end
// keeps the lives it had.
void endGame()
{
    lives = std::max(lives, 0);
    gameOver = true;
    sendMusicCommand("stop BGM");
    Surface& window = windowCanvas().surface;
    fillRect(window, 0, 0, window.width(), window.height(), RasterOp::blackness);
    fillRect(buffer, 0, 0, buffer.width(), buffer.height(), RasterOp::blackness);
}

void showGameOverPictureAndScore()
{
    blockTransfer(buffer, 0, 0, 300, 80, picture(PictureId::gameov), 0, 0, RasterOp::srcCopy);
    windowCanvas().textOut(80, 220, QStringLiteral("YOUR SCORE"));
    windowCanvas().textOut(150, 245, QString::number(score));
    playWave("over.wav");
}

}  // namespace

void runGameOver()
{
    // Difference 6: the game runs on behind the table opened from the menu;
    // close it so that the sequence can show the new table itself.
    const bool menuDisplayPending = closeBest5FromMenu();

    lives = 0;
    endGame();
    rankScore();
    // Written before the table shows, so that the table can offer it.
    recordGameEnd();
    noteGameEndForTests(frameNo, score);
    fillBest5Labels();
    if (score >= scoreRecord.hiScore[4]) {
        showBest5ForGameOver(menuDisplayPending);
    }
    showGameOverPictureAndScore();
}

void showFinalScore()
{
    endGame();
    showGameOverPictureAndScore();
}

}  // namespace zekra
