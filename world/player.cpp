#include "world/player.h"

#include "world/world_state.h"

namespace zekra {

namespace {

// The key table: several keys share one bit, so releasing either clears it.
std::uint16_t maskOf(std::uint16_t virtualKey)
{
    switch (virtualKey) {
    case vkUp:
    case vkNumpad8: return maskUp;
    case vkDown:
    case vkNumpad2: return maskDown;
    case vkRight:
    case vkNumpad6: return maskRight;
    case vkLeft:
    case vkNumpad4: return maskLeft;
    case vkSpace: return maskFire;
    default: return 0;
    }
}

// Difference 3: a shot that finds the table full is not counted, so
// shotsAlive always equals the shots in the table.
void fire(const GameObject& o)
{
    if (appendObject(o)) {
        ++shotsAlive;
    }
}

void fireWeapon(std::int32_t x, std::int32_t y)
{
    switch (weapon) {
    case 0:
        if (shotsAlive < 3 && shotClock > 2) {
            fire(makeObject(Tama, x, y - 8, SheetId::tama));
            shotClock = 0;
        }
        break;
    case 1:
        if (shotsAlive < 12) {
            fire(makeObject(Laser, x + 13, y, SheetId::laser));
        }
        break;
    case 2:
        // Tested once for the volley, so the count can reach 11.
        if (shotsAlive < 9 && shotClock > 2) {
            fire(makeObject(WayLeft, x + 8, y, SheetId::way));
            fire(makeObject(WayCentre, x + 8, y, SheetId::way));
            fire(makeObject(WayRight, x + 8, y, SheetId::way));
        }
        break;
    case 3:
        if (shotsAlive < 18) {
            GameObject o = makeObject(Ultim, x, y, SheetId::ultim1);
            // 22 rad is seven half-turns and a little: alternate Ultims sway
            // nearly as mirror images.
            o.phase = (frameNo % 2 == 0) ? Real(22) : Real(0);
            o.phaseStep = realRatio(1, 2);
            fire(o);
        }
        break;
    default: break;
    }
}

}  // namespace

void pressKey(std::uint16_t virtualKey)
{
    keys = static_cast<std::uint16_t>(keys | maskOf(virtualKey));
}

void releaseKey(std::uint16_t virtualKey)
{
    keys = static_cast<std::uint16_t>(keys & ~maskOf(virtualKey));
}

void releaseAllKeys()
{
    keys = 0;
}

void updatePlayer()
{
    GameObject& ship = objects[0];
    if (ship.kind != My) {
        return;  // the dying ship does not answer the keys
    }
    if ((keys & maskUp) != 0) {
        ship.y -= 6;
    }
    if ((keys & maskDown) != 0) {
        ship.y += 6;
    }
    if ((keys & maskLeft) != 0) {
        ship.x -= 6;
    }
    if ((keys & maskRight) != 0) {
        ship.x += 6;
    }
    if (ship.x < 0) {
        ship.x = 0;
    }
    if (ship.x > 288) {
        ship.x = 288;
    }
    if (ship.y < 0) {
        ship.y = 0;
    }
    if (ship.y > 351) {
        ship.y = 351;
    }
    if ((keys & maskFire) != 0) {
        fireWeapon(ship.x, ship.y);
    }
}

}  // namespace zekra
