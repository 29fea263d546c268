/*
 * Holds the world's variables and keeps the live objects packed at the front of a fixed table.
 * Removal takes two steps: cullObjects only flags, and compactObjects later closes the gaps, so
 * slot numbers hold until then. The resets set counters and leave the slots' contents alone;
 * placePlayerShip is a separate call.
 */
#include "world/world_state.h"

#include "platform/runtime/random.h"
#include "world/playfield.h"

namespace zekra {

std::array<GameObject, kObjectSlots> objects{};
std::int32_t objCount = 1;

std::int32_t score = 0;
std::int32_t lives = 5;
std::int32_t weapon = 0;
std::int32_t level = 3;
std::int32_t frameNo = 1;
std::int32_t invincible = 120;
std::uint16_t keys = 0;
std::int32_t shotsAlive = 0;
std::int32_t shotClock = 0;
std::uint8_t soundFlags = 0;
bool titleMode = true;
bool gameOver = false;
std::uint32_t lastTick = 0;
std::uint32_t bgmTick = 0;
Real48 waveAmp;
Real48 wavePhase;

bool appendObject(const GameObject& obj)
{
    if (objCount >= kObjectSlots) {
        return false;  // Difference 3: a full table drops the newcomer
    }
    GameObject& slot = objects[static_cast<std::size_t>(objCount)];
    slot = obj;
    slot.hit = false;
    slot.remove = false;
    ++objCount;
    return true;
}

void cullObjects()
{
    for (std::int32_t i = 1; i < objCount; ++i) {
        GameObject& o = objects[static_cast<std::size_t>(i)];
        // A Boss arrives at y = -128, its sheet's height above the edge, so the upper limit of
        // -130 must stay beyond that or it would be flagged on arrival.
        if (o.y > kPlayfieldHeight || o.x > kPlayfieldWidth || o.x < -32 || o.y < -130) {
            o.remove = true;
        }
    }
}

void compactObjects()
{
    std::int32_t i = 1;
    while (i < objCount) {
        if (!objects[static_cast<std::size_t>(i)].remove) {
            ++i;
            continue;
        }
        // Read the kind before the shift below overwrites this slot. Afterwards i stays put,
        // because the next object has moved into it and may be flagged too.
        if (isPlayerShot(objects[static_cast<std::size_t>(i)].kind)) {
            --shotsAlive;
        }
        for (std::int32_t j = i; j + 1 < objCount; ++j) {
            objects[static_cast<std::size_t>(j)] = objects[static_cast<std::size_t>(j + 1)];
        }
        --objCount;
    }
}

void placePlayerShip()
{
    GameObject& ship = objects[0];
    ship.x = 144;
    ship.y = 348;
    ship.hit = false;
    ship.remove = false;
    ship.image = SheetId::my;
    ship.kind = My;
    ship.timer = 0;
}

namespace {

void resetCounters(std::uint32_t tickNow)
{
    weapon = 0;
    frameNo = 1;
    level = 3;
    invincible = 120;
    objCount = 1;
    gameOver = false;
    lastTick = tickNow;
}

void resetRest()
{
    // Setting objCount to 1 drops live shots without compactObjects counting them down, so the
    // count is cleared here.
    shotsAlive = 0;
    shotClock = 0;
    score = 0;
    lives = 5;
    soundFlags = 0;
    titleMode = true;
}

}  // namespace

void resetWorld(std::uint32_t tickNow)
{
    resetCounters(tickNow);
    randomize();
    resetRest();
}

void resetWorldWithSeed(std::uint32_t tickNow, std::uint32_t seed)
{
    resetCounters(tickNow);
    randSeed = seed;
    resetRest();
}

}  // namespace zekra
