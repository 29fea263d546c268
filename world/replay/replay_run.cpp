#include "world/replay/replay_run.h"

#include <string>

#include "world/behaviours.h"
#include "world/collisions.h"
#include "world/effects.h"
#include "world/frame_counters.h"
#include "world/player.h"
#include "world/replay/trace.h"
#include "world/settings.h"
#include "world/spawner.h"
#include "world/world_state.h"

namespace zekra::replay {

namespace {

// The world's part of a play frame, in the frame tick's order. Returns
// whether the game ended in it.
bool playFrame(const char*& effect)
{
    updatePlayer();
    updateObjects();
    resolveCollisions();
    cullObjects();
    compactObjects();
    effect = chooseEffect();
    clearHitFlags();
    const bool over = lives < 0;
    if (over) {
        lives = 0;  // the game-over sequence shows no negative count
    }
    alternateSprites();
    spawnEnemies();  // caps the level first
    dropPowerUp();
    advanceFrameCounters();
    return over;
}

void flush(std::string& buffer, std::FILE* out)
{
    std::fwrite(buffer.data(), 1, buffer.size(), out);
    buffer.clear();
}

}  // namespace

void runReplay(const ReplayScript& script, std::FILE* out)
{
    settings.powerInterval = script.powerInterval;
    keys = 0;
    resetWorldWithSeed(0, script.seed);
    placePlayerShip();
    titleMode = false;  // Start

    std::string buffer;
    buffer.reserve(1 << 16);
    auto nextChange = script.keyChanges.begin();
    std::int32_t lastFrame = 0;
    for (std::int32_t n = 1; n <= script.frames && n > 0; ++n) {
        const std::int32_t frame = frameNo;
        if (nextChange != script.keyChanges.end() && nextChange->frame == n) {
            keys = nextChange->keys;
            ++nextChange;
        }
        const char* effect = nullptr;
        const bool over = playFrame(effect);
        appendTraceLine(buffer, frame, effect);
        lastFrame = frame;
        if (buffer.size() > (1 << 15)) {
            flush(buffer, out);
        }
        if (over) {
            break;
        }
    }
    buffer += "end " + std::to_string(lastFrame) + ' ' + std::to_string(score) + '\n';
    flush(buffer, out);
}

}  // namespace zekra::replay
