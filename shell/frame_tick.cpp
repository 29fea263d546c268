// The frame tick of the main window: every idle call is one frame, in the
// mode that titleMode and gameOver give.

#include <QPushButton>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "platform/kernel/tick_counter.h"
#include "platform/toolkit/application.h"
#include "render/frame_drawing.h"
#include "render/stars.h"
#include "render/waves.h"
#include "shell/Unit1.h"
#include "shell/game_over.h"
#include "world/behaviours.h"
#include "world/collisions.h"
#include "world/frame_counters.h"
#include "world/player.h"
#include "world/settings.h"
#include "world/spawner.h"
#include "world/world_state.h"

namespace zekra {

void TForm1::appidle(bool& done)
{
    if (titleMode) {
        drawTitleWave();
    }
    // Both flags are read afresh: a command handled during a wait changes
    // the mode from the next point that reads it.
    if (gameOver) {
        drawGameOverWave([this] { showEndAndRetry(); });
    }
    if (!titleMode && !gameOver) {
        playFrame();
    }
    done = false;
}

void TForm1::playFrame()
{
    updatePlayer();
    updateObjects();
    resolveCollisions();
    cullObjects();
    compactObjects();
    composeFrame();
    // Pacing: hold the finished picture until frameInterval ms have passed
    // since the previous play frame's wait ended.
    toolkit::waitTicks(lastTick, settings.frameInterval);
    lastTick = tickCount();
    if (settings.background) {
        drawStars();
    }
    presentFrame();
    playEffects();
    clearHitFlags();
    if (lives < 0) {
        runGameOver();
    }
    alternateSprites();
    spawnEnemies();  // caps the level first
    dropPowerUp();
    advanceFrameCounters();
    loopMusic();
}

}  // namespace zekra
