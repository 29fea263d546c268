#pragma once
// One record of the object table, and the object kinds. The kind numbers
// are part of the rules: a kill scores kind * kind * 10.

#include <cstdint>

#include "platform/runtime/real48.h"
#include "world/sheets.h"

namespace zekra {

enum ObjectKind : std::uint16_t {
    Teki1 = 1,
    Teki2 = 2,
    Teki3 = 3,
    Sbos = 5,
    Boss = 7,
    Ultim = 9,
    Tama = 10,
    Laser = 11,
    WayLeft = 12,
    WayCentre = 13,
    WayRight = 14,
    TamDown = 15,
    TamRight = 16,
    TamLeft = 17,
    Elaser = 19,
    My = 20,
    Clash = 30,
    Power = 40,
    Jidead = 50,
};

// Kinds 9 to 14 are the player's shots, counted in shotsAlive.
inline bool isPlayerShot(std::uint16_t kind)
{
    return kind >= Ultim && kind <= WayRight;
}

// The kinds below the first player shot are the enemies, which the shots
// can hit; nothing from the shots on is ever hit by one.
inline bool isShotTarget(std::uint16_t kind)
{
    return kind < Ultim;
}

// A plain record copied by value. Fields that a kind does not read keep
// whatever they held.
struct GameObject {
    std::uint16_t kind = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    Real48 phase;
    Real48 phaseStep;
    bool hit = false;
    bool remove = false;
    SheetId image = SheetId::my;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint8_t timer = 0;
    std::uint8_t hp = 0;

    bool operator==(const GameObject&) const = default;
};

// A new object of a kind at a place with its sheet; the creator sets the
// fields its kind reads.
inline GameObject makeObject(std::uint16_t kind, std::int32_t x, std::int32_t y, SheetId sheet)
{
    GameObject o;
    o.kind = kind;
    o.x = x;
    o.y = y;
    o.image = sheet;
    return o;
}

}  // namespace zekra
