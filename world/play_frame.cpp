#include "world/play_frame.h"

#include "world/behaviours.h"
#include "world/collisions.h"
#include "world/frame_counters.h"
#include "world/player.h"
#include "world/spawner.h"
#include "world/world_state.h"

namespace zekra {

void moveWorld()
{
    updatePlayer();
    updateObjects();
    resolveCollisions();
    cullObjects();
    compactObjects();
}

bool clearHitsAndCheckGameLost()
{
    clearHitFlags();
    return lives < 0;
}

void advanceWorld()
{
    alternateSprites();
    spawnEnemies();  // caps the level first
    dropPowerUp();
    advanceFrameCounters();
}

}  // namespace zekra
