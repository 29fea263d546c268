#include "world/play_frame.h"

#include "world/behaviours.h"
#include "world/collisions.h"
#include "world/frame_counters.h"
#include "world/player.h"
#include "world/spawner.h"
#include "world/world_state.h"

namespace zekra {

namespace {

// The phases before drawing.
void moveWorld()
{
    updatePlayer();
    updateObjects();
    resolveCollisions();
    cullObjects();
    compactObjects();
}

// After the frame's effect: clears the hit flags, then tells whether the
// last life is lost, which calls for the game-over sequence.
bool clearHitsAndCheckGameLost()
{
    clearHitFlags();
    return lives < 0;
}

// The phases after the game-over check.
void advanceWorld()
{
    alternateSprites();
    spawnEnemies();  // caps the level first
    dropPowerUp();
    advanceFrameCounters();
}

}  // namespace

bool runPlayFrame(PlayFrameSteps& steps)
{
    moveWorld();
    steps.draw();
    steps.sound();
    const bool lost = clearHitsAndCheckGameLost();
    if (lost) {
        steps.gameLost();
    }
    advanceWorld();
    steps.frameEnded();
    return lost;
}

}  // namespace zekra
