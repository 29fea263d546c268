/*
 * Brings lives back to 0, flags game over, stops the music.
 */
#include "shell/game_over.h"

#include "audio/music.h"
#include "world/world_state.h"

namespace zekra {

void runGameOver()
{
    lives = 0;
    gameOver = true;
    sendMusicCommand("stop BGM");
}

}  // namespace zekra
