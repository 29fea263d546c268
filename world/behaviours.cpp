#include "world/behaviours.h"

#include "platform/runtime/random.h"
#include "platform/runtime/rounding.h"
#include "world/world_state.h"
#include "world/wrapping.h"

namespace zekra {

namespace {

enum class Trig { cosine, sine };

// Steps 1 to 4 of the sway: the product is stored as Real48 before it
// becomes whole pixels, and the new phase is stored as Real48 as well.
void swayStep(GameObject& o, Trig trig, std::int32_t amplitude)
{
    const Real angle = o.phase.real();
    const Real t = trig == Trig::cosine ? realCosine(angle) : realSine(angle);
    const Real48 v = t * Real(amplitude);
    const std::int32_t s = roundHalfEven(v);
    o.phase = o.phase.real() + o.phaseStep.real();
    o.x = wrappingAdd(o.x, s);
}

// Step 5: the bound is 180 radians, not half a turn.
void wrapPhase(GameObject& o)
{
    if (o.phase.real() >= Real(180)) {
        o.phase = Real48{};
    }
}

void appendBullet(std::uint16_t kind, std::int32_t x, std::int32_t y, SheetId sheet)
{
    appendObject(makeObject(kind, x, y, sheet));
}

// Where a Teki1 or a Boss lets its bullets go: below its centre line.
std::int32_t muzzleX(const GameObject& o)
{
    return o.x + sheetWidth(o.image) / 4 - 4;
}
std::int32_t muzzleY(const GameObject& o)
{
    return o.y + sheetHeight(o.image) - 10;
}

void updateTeki1(GameObject& o)
{
    swayStep(o, Trig::cosine, 5);
    o.y = wrappingAdd(o.y, o.dy);
    wrapPhase(o);
    if (objCount < 60 && randomInt(100) == 0) {
        appendBullet(TamDown, muzzleX(o), muzzleY(o), SheetId::tam1);
    }
}

void updateTeki2(GameObject& o)
{
    swayStep(o, Trig::sine, 5);
    wrapPhase(o);
    o.y = wrappingAdd(o.y, o.dy);
}

void updateTeki3(GameObject& o)
{
    // Once below the ship's top edge it flies sideways for good.
    if (o.y - objects[0].y > 0) {
        o.timer = 1;
    }
    if (o.timer == 1) {
        o.x = wrappingAdd(o.x, o.dx);
    } else {
        o.y += 5;
    }
}

void updateSbos(GameObject& o)
{
    o.y = wrappingAdd(o.y, o.dy);
    o.x = wrappingAdd(o.x, o.dx);
    if (o.y > 200) {
        o.dy = -o.dy;
    }
    if (frameNo % 28 == 0) {
        appendBullet(Elaser, o.x + 8, o.y + 64, SheetId::elaser);
    }
}

void updateBoss(GameObject& o)
{
    if (o.y < 90) {
        o.y += 3;
        return;
    }
    o.x = wrappingAdd(o.x, o.dx);
    // One count test for all three, so the table can reach 62.
    if (objCount < 60 && frameNo % 40 == 0) {
        const std::int32_t bx = muzzleX(o);
        const std::int32_t by = muzzleY(o);
        appendBullet(TamDown, bx, by, SheetId::tam1);
        appendBullet(TamRight, bx, by, SheetId::tam1);
        appendBullet(TamLeft, bx, by, SheetId::tam1);
    }
}

void updateClash(GameObject& o)
{
    o.y += 16;
    o.timer = static_cast<std::uint8_t>(o.timer - 1);
    if (o.timer == 0) {
        o.remove = true;
    }
}

void move(GameObject& o, std::int32_t stepX, std::int32_t stepY)
{
    o.x = wrappingAdd(o.x, stepX);
    o.y = wrappingAdd(o.y, stepY);
}

void updateOne(GameObject& o)
{
    switch (o.kind) {
    case Teki1: updateTeki1(o); break;
    case Teki2: updateTeki2(o); break;
    case Teki3: updateTeki3(o); break;
    case Sbos: updateSbos(o); break;
    case Boss: updateBoss(o); break;
    case Ultim:
        o.y -= 16;
        swayStep(o, Trig::sine, 12);
        wrapPhase(o);
        break;
    case Laser:
        // The whole laser column follows the ship sideways.
        o.x = objects[0].x + 13;
        o.y -= 16;
        break;
    case Tama:
    case WayCentre: move(o, 0, -16); break;
    case WayLeft: move(o, -4, -16); break;
    case WayRight: move(o, 4, -16); break;
    case TamDown: move(o, 0, 6); break;
    case TamRight: move(o, 4, 6); break;
    case TamLeft: move(o, -4, 6); break;
    case Elaser: move(o, 0, 8); break;
    case Clash: updateClash(o); break;
    case Power: move(o, 0, 2); break;
    case Jidead: move(o, 0, 13); break;
    default: break;  // the ship (My) is moved by updatePlayer
    }
}

SheetId otherOf(SheetId sheet, SheetId first, SheetId second)
{
    return sheet == first ? second : first;
}

}  // namespace

void updateObjects()
{
    // Bullets appended during the walk lie beyond n and first move next frame.
    const std::int32_t n = objCount;
    for (std::int32_t i = 0; i < n; ++i) {
        updateOne(objects[static_cast<std::size_t>(i)]);
    }
}

void alternateSprites()
{
    const std::int32_t n = objCount;
    for (std::int32_t i = 0; i < n; ++i) {
        GameObject& o = objects[static_cast<std::size_t>(i)];
        switch (o.kind) {
        case Ultim: o.image = otherOf(o.image, SheetId::ultim1, SheetId::ultim2); break;
        case Tama: o.image = otherOf(o.image, SheetId::tama, SheetId::tama2); break;
        case TamDown:
        case TamRight:
        case TamLeft: o.image = otherOf(o.image, SheetId::tam1, SheetId::tam2); break;
        case Clash: o.image = otherOf(o.image, SheetId::clash2, SheetId::clash1); break;
        case Jidead: o.image = otherOf(o.image, SheetId::jidead2, SheetId::jidead1); break;
        default: break;
        }
    }
}

}  // namespace zekra
