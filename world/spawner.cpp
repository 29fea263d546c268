#include "world/spawner.h"

#include "platform/runtime/random.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {

namespace {

// Just above the top edge.
GameObject arrival(std::uint16_t kind, SheetId sheet, std::int32_t x = 0)
{
    return makeObject(kind, x, -sheetHeight(sheet), sheet);
}

// The draws are made in the order the fields are listed.
void spawnTeki2()
{
    GameObject o = arrival(Teki2, SheetId::teki2);
    o.x = randomInt(250);
    o.phase = Real48{};
    o.dy = 4 + randomInt(3);
    o.phaseStep = randomReal();
    o.hp = 1;
    appendObject(o);
}

void spawnTeki1()
{
    GameObject o = arrival(Teki1, SheetId::teki1);
    o.x = randomInt(250);
    o.phase = Real48{};
    o.hp = 2;
    o.dy = 2 + randomInt(2);
    o.phaseStep = randomReal() * realRatio(1, 5);
    appendObject(o);
}

void spawnTeki3Pair()
{
    GameObject o = arrival(Teki3, SheetId::teki3);
    o.x = 5;
    o.dx = 5;
    o.hp = 1;
    o.timer = 0;
    appendObject(o);
    o.x = 280;
    o.dx = -5;
    appendObject(o);  // Difference 3: may find the table full alone
}

void spawnSbos()
{
    GameObject o = arrival(Sbos, SheetId::sbos);
    o.dy = 4;
    o.hp = 10;
    if (randomInt(2) == 1) {
        o.x = 0;
        o.dx = 3;
    } else {
        o.x = 310;  // mostly beyond the right edge, drifting in
        o.dx = -3;
    }
    appendObject(o);
}

void spawnBoss()
{
    GameObject o = arrival(Boss, SheetId::boss);
    o.x = randomInt(250);
    o.phase = Real48{};
    o.dx = randomInt(5) - 2;
    // Never read by the Boss's motion, but the draw keeps its place in the
    // generator's sequence.
    o.phaseStep = randomReal();
    o.hp = 25;
    appendObject(o);
}

void spawnElaser()
{
    GameObject o = arrival(Elaser, SheetId::elaser);
    o.x = randomInt(300);
    appendObject(o);
}

}  // namespace

void spawnEnemies()
{
    if (level > 80) {
        level = 80;
    }
    if (frameNo % 12 != 0) {
        return;
    }
    // The ship's shots never hold arrivals back; the ship's own slot counts.
    if (objCount - shotsAlive >= 20) {
        return;
    }
    const std::int32_t r = randomInt(level + 20);
    if (r <= 25) {
        spawnTeki2();
    } else if (r <= 49) {
        spawnTeki1();
    } else if (r <= 63) {
        spawnTeki3Pair();
    } else if (r <= 67) {
        spawnSbos();
    } else if (r <= 70) {
        spawnBoss();
    } else {
        spawnElaser();
    }
}

void dropPowerUp()
{
    if (frameNo % settings.powerInterval != 0) {
        return;
    }
    if (weapon >= 3) {
        return;  // a missed drop is not made up later
    }
    appendObject(arrival(Power, SheetId::power, randomInt(289)));
}

}  // namespace zekra
