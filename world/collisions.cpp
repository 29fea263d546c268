/*
 * Finds contacts by comparing positions in the object table, where slot 0 is the ship, and turns
 * them into damage, score, sound requests and the ship's death. One pass walks the other slots,
 * testing dangerous or collectable objects against the ship and player shots against enemies.
 * Objects are only flagged for removal here, so slots stay put during the walk. The ship's own
 * fate is settled after it, and the hit flags must be cleared before the next pass.
 */
#include "world/collisions.h"

#include "world/world_state.h"
#include "world/wrapping.h"

namespace zekra {

namespace {

// Only the touched object's sheet sizes a window; every bound is strict.
bool shipTouches(const GameObject& ship, const GameObject& o)
{
    const std::int32_t ddx = ship.x - o.x;
    const std::int32_t ddy = ship.y - o.y;
    const std::int32_t w = sheetWidth(o.image);
    const std::int32_t h = sheetHeight(o.image);
    // The division comes first and drops the remainder: a sheet 60 wide gives 60 / 8 * 3 = 21, so
    // ddx may run from -23 to 20.
    return -24 < ddx && ddx < (w / 8) * 3 && -20 < ddy && ddy < h - 8;
}

bool shotTouches(const GameObject& t, const GameObject& e)
{
    const std::int32_t ddx = t.x - e.x;
    const std::int32_t ddy = t.y - e.y;
    const std::int32_t w = sheetWidth(e.image);
    const std::int32_t h = sheetHeight(e.image);
    // A shot level with the enemy's top edge misses, because ddy must exceed 0. A sheet 64 high
    // gives 64 / 5 * 4 = 48, so ddy may run from 1 to 47.
    return -24 < ddx && ddx < (w / 8) * 3 && 0 < ddy && ddy < (h / 5) * 4;
}

bool touchesShip(std::uint16_t kind)
{
    switch (kind) {
    case Teki1:
    case Teki2:
    case Teki3:
    case Sbos:
    case Boss:
    case TamDown:
    case TamRight:
    case TamLeft:
    case Elaser:
    case Power: return true;
    default: return false;
    }
}

void testShip(GameObject& o)
{
    GameObject& ship = objects[0];
    // A dying ship neither collects nor collides, so objects pass through it unharmed.
    if (ship.kind != My || !shipTouches(ship, o)) {
        return;
    }
    if (o.kind == Power) {
        ++weapon;  // collected even while invulnerable
    } else if (invincible == 0) {
        ship.hit = true;
    }
    // Contact removes the object whatever its hp, even when the ship is invulnerable, and scores
    // nothing.
    o.remove = true;
}

void destroy(GameObject& e)
{
    // The score must be taken before kind becomes Clash: a Boss gives 10 * 7 * 7 = 490.
    score = wrappingAdd(score, 10 * e.kind * e.kind);
    soundFlags = soundKill;  // replaces the hit's request
    e.hit = false;
    e.image = SheetId::clash1;
    e.kind = Clash;
    e.timer = 10;
}

// The scan goes on after a contact: one shot can damage several enemies,
// even once its own remove flag is set.
void testShot(std::int32_t shotSlot, std::int32_t n)
{
    for (std::int32_t j = 1; j < n; ++j) {
        GameObject& t = objects[static_cast<std::size_t>(shotSlot)];
        GameObject& e = objects[static_cast<std::size_t>(j)];
        if (!isShotTarget(e.kind) || !shotTouches(t, e)) {
            continue;
        }
        if (t.kind != Laser && t.kind != Ultim) {
            t.remove = true;
        }
        // hp must start at 1 or more, since 0 would wrap to 255.
        e.hp = static_cast<std::uint8_t>(e.hp - 1);
        e.hit = true;
        soundFlags = static_cast<std::uint8_t>(soundFlags | soundHit);
        if (e.hp == 0) {
            destroy(e);
        }
    }
}

}  // namespace

void resolveCollisions()
{
    const std::int32_t n = objCount;
    for (std::int32_t i = 1; i < n; ++i) {
        GameObject& o = objects[static_cast<std::size_t>(i)];
        if (touchesShip(o.kind)) {
            testShip(o);
        } else if (isPlayerShot(o.kind)) {
            testShot(i, n);
        }
    }
    // Picking up a power-up at weapon 3 returns to weapon 0.
    if (weapon > 3) {
        weapon = 0;
    }
    GameObject& ship = objects[0];
    // Testing the flag after the walk makes several contacts in one frame cost a single life. A
    // flag left set would restart the death timer on the next pass.
    if (ship.hit) {
        ship.kind = Jidead;
        ship.image = SheetId::jidead1;
        ship.timer = 50;
        weapon = 0;
        soundFlags = soundDeath;
    }
    // The death frame counts too: the timer goes from 50 to 49 at once, and the life is taken on
    // the fiftieth pass.
    if (ship.kind == Jidead) {
        ship.timer = static_cast<std::uint8_t>(ship.timer - 1);
        if (ship.timer == 0) {
            // It comes back where its fall ended; next frame's clamp lifts it.
            ship.kind = My;
            ship.image = SheetId::my;
            --lives;
            invincible = 120;
        }
    }
}

void clearHitFlags()
{
    for (std::int32_t i = 0; i < objCount; ++i) {
        objects[static_cast<std::size_t>(i)].hit = false;
    }
}

}  // namespace zekra
