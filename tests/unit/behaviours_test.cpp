// Per-kind motion, the Real48 sway with its rounding, enemy fire with its
// count tests, and the two-sheet animations.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/runtime/rounding.h"
#include "world/behaviours.h"
#include "world/world_state.h"
#include "world_fixture.h"

namespace zekra::test {
namespace {

using BehavioursTest = WorldTest;

// A Teki1 or Teki2 at (x, y) on its own sheet, swaying from `phase` by
// `step` a frame while it falls `dy` a frame.
GameObject swaying(std::uint16_t kind, std::int32_t x, std::int32_t y, Real48 phase, Real48 step, std::int32_t dy)
{
    // Any kind other than Teki1 gets the teki2 sheet, so the helper suits just these two kinds.
    GameObject t = makeObject(kind, x, y, kind == Teki1 ? SheetId::teki1 : SheetId::teki2);
    t.phase = phase;
    t.phaseStep = step;
    t.dy = dy;
    return t;
}

TEST_F(BehavioursTest, Teki1SwaysByTheCosineOfItsPhase)
{
    GameObject t = swaying(Teki1, 100, 50, Real48(0.0L), Real48(0.1L), 3);
    t.hp = 2;
    const std::int32_t i = add(t);
    // The object stays in slot i; raising the count to 60 merely fails the fire test, so the
    // random draw cannot disturb the frame.
    objCount = 60;  // no fire, no draw
    updateObjects();
    // The sway is cos(0) * 5 = 5, which takes x from 100 to 105.
    EXPECT_EQ(slot(i).x, 105);
    EXPECT_EQ(slot(i).y, 53);
    EXPECT_EQ(slot(i).phase, Real48(0.1L));
    // The stored bytes are compared as well, so a phase kept in a wider type and merely close to
    // 0.1 would not pass.
    EXPECT_EQ(slot(i).phase.bytes(), (Real48::Bytes{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
}

// Selects the function whose inverse and forward forms the rounding test uses: sine for Teki2,
// cosine for Teki1.
enum class Fn { sine, cosine };

// A Real48 phase near `angle` whose product trig(phase) * amplitude is not
// `target` in extended precision but is exactly `target` once stored, on the
// side where rounding the unstored product would give another integer.
std::optional<Real48> phaseStoringExactly(long double angle, Fn fn, long double amplitude, long double target)
{
    // frexp gives the exponent for a mantissa in [0.5, 1), and Real48 keeps 40 significant bits,
    // so neighbouring phases near the angle lie 2^(exponent - 40) apart. For 0.5236 the exponent
    // is 0 and the spacing 2^-40.
    int exponent = 0;
    std::frexp(angle, &exponent);
    const long double ulp = std::ldexp(1.0L, exponent - 40);
    // Tries the nearest phase and eight neighbours on each side, because whether a product falls
    // just beside the target depends on how that particular phase was rounded.
    for (int d = -8; d <= 8; ++d) {
        const Real48 phase = angle + d * ulp;
        // The phase is read back after its rounding to Real48, so the product is built from the
        // value the object will really hold, not from the ideal angle.
        const long double p = phase;
        const long double product = (fn == Fn::sine ? std::sin(p) : std::cos(p)) * amplitude;
        // Both halves are needed. A product a hair above 2.5 stores as 2.5 and rounds to 2, while
        // the unstored one rounds to 3; without the second half the phase found might give the
        // same step either way and prove nothing.
        if (static_cast<long double>(Real48(product)) == target && roundHalfEven(product) != roundHalfEven(target)) {
            return phase;
        }
    }
    // An empty result makes the caller's assertion fail, so a search without a hit cannot pass
    // unnoticed.
    return std::nullopt;
}

// Shows that the sway product goes through Real48 before it is rounded to an integer. In both
// cases rounding the unstored product would give 3, so the wanted steps of 2 and 4 tell the two
// orders apart.
TEST_F(BehavioursTest, SwayRoundsTheStoredProductHalfToEven)
{
    struct Case {
        const char* name;
        std::uint16_t kind;
        Fn fn;
        long double amplitude;
        long double target;
        std::int32_t wantStep;
    };
    const Case cases[] = {
        {"Teki2 sine 2.5 moves 2", Teki2, Fn::sine, 5.0L, 2.5L, 2},
        {"Teki1 cosine 3.5 moves 4", Teki1, Fn::cosine, 5.0L, 3.5L, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For Teki2 the ratio is 2.5 / 5 = 0.5 and the angle asin(0.5), about 0.5236; for Teki1 it
        // is 3.5 / 5 = 0.7 and acos(0.7), about 0.7954.
        const long double ratio = c.target / c.amplitude;
        const long double angle = c.fn == Fn::sine ? std::asin(ratio) : std::acos(ratio);
        const std::optional<Real48> phase = phaseStoringExactly(angle, c.fn, c.amplitude, c.target);
        ASSERT_TRUE(phase.has_value()) << "no phase found near " << static_cast<double>(angle);
        // Dropping back to the ship alone makes the next object land in slot 1 for each case.
        objCount = 1;
        add(swaying(c.kind, 100, 0, *phase, Real48(0.0L), 2));
        objCount = 60;
        updateObjects();
        EXPECT_EQ(slot(1).x, 100 + c.wantStep);
    }
}

// Ties go to the even neighbour on both sides of zero, so 2.5 gives 2 where rounding away from
// zero would give 3. The values 2.4999 and 2.5001 are not ties and go to the nearest integer.
TEST_F(BehavioursTest, RoundHalfEvenTable)
{
    const std::pair<long double, std::int32_t> cases[] = {
        {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {0.5L, 0}, {1.5L, 2}, {2.4999L, 2}, {2.5001L, 3}, {-0.5L, 0},
    };
    for (const auto& [value, want] : cases) {
        EXPECT_EQ(roundHalfEven(value), want) << static_cast<double>(value);
    }
}

TEST_F(BehavioursTest, SwayPhaseWrapsAt180Radians)
{
    // 179.75 + 0.25 is exactly 180, and these values have exact binary forms, so the limit is met
    // without rounding error and 180 itself wraps to 0.
    add(swaying(Teki2, 100, 0, Real48(179.75L), Real48(0.25L), 4));
    updateObjects();
    EXPECT_EQ(slot(1).phase, Real48(0.0L));
    // One step lower, 179.5 + 0.25 = 179.75 stays below the limit and is kept.
    slot(1).phase = 179.5L;
    updateObjects();
    EXPECT_EQ(slot(1).phase, Real48(179.75L));
}

TEST_F(BehavioursTest, Teki1FiresOnlyBelowSixtyObjectsAndOnADrawOfZero)
{
    add(swaying(Teki1, 100, 50, Real48(0.0L), Real48(0.0L), 2));

    // At 60 objects: no draw at all.
    fillTo(60);
    // This seed would make the enemy fire if a number were drawn. The unchanged seed therefore
    // shows that the count is tested before the draw, not after it.
    randSeed = seedGiving(100, 0);
    const std::uint32_t before = randSeed;
    updateObjects();
    EXPECT_EQ(randSeed, before);
    EXPECT_EQ(objCount, 60);

    // At 59 with a draw of 0: one TamDown below its centre, after its move.
    objCount = 59;
    randSeed = seedGiving(100, 0);
    updateObjects();
    ASSERT_EQ(objCount, 60);
    const GameObject& b = slot(59);
    EXPECT_EQ(b.kind, TamDown);
    // The offsets are taken from slot 1 after the update, so they hold for the enemy's new
    // position and not for the one it had before the frame.
    EXPECT_EQ(b.x, slot(1).x + 12);
    EXPECT_EQ(b.y, slot(1).y + 22);
    EXPECT_EQ(b.image, SheetId::tam1);

    // A draw of 1 fires nothing.
    objCount = 59;
    randSeed = seedGiving(100, 1);
    updateObjects();
    EXPECT_EQ(objCount, 59);
}

// A bullet made during an update is not moved by that same update; its first step of 6 comes in
// the next one.
TEST_F(BehavioursTest, EnemyBulletStandsStillInTheFrameItIsMade)
{
    GameObject t = makeObject(Teki1, 100, 50, SheetId::teki1);
    t.phaseStep = 0.0L;
    t.dy = 2;
    add(t);
    randSeed = seedGiving(100, 0);
    updateObjects();
    ASSERT_EQ(objCount, 3);
    const std::int32_t madeY = slot(2).y;
    // The enemy falls from 50 to 52 before it fires, and the bullet starts 22 below that, at 74. A
    // bullet moved at once would already be at 80.
    EXPECT_EQ(madeY, 52 + 22);
    objCount = 3;
    // A draw of 5 is not 0, so the second update adds no further bullet.
    randSeed = seedGiving(100, 5);
    updateObjects();
    EXPECT_EQ(slot(2).y, madeY + 6);
}

// The boss comes down 3 a frame, so the 219 pixels from -128 to 91 take exactly 73 frames. It
// neither drifts nor fires on the way.
TEST_F(BehavioursTest, BossDescendsTo91ThenFiresThreeBulletsEvery40thFrame)
{
    GameObject boss = makeObject(Boss, 100, -128, SheetId::boss);
    boss.dx = 2;
    boss.hp = 25;
    add(boss);
    frameNo = 41;  // not a firing frame while it descends
    std::vector<std::int32_t> ys;
    for (int f = 0; f < 73; ++f) {
        updateObjects();
        ys.push_back(slot(1).y);
    }
    EXPECT_EQ(ys.front(), -125);
    // After 72 frames the height is -128 + 216 = 88, so the last step lands on 91 without passing
    // it.
    EXPECT_EQ(ys[ys.size() - 2], 88);
    EXPECT_EQ(ys.back(), 91);
    EXPECT_EQ(slot(1).x, 100) << "no drift while descending";

    updateObjects();  // settled: drifts, keeps its height
    EXPECT_EQ(slot(1).y, 91);
    EXPECT_EQ(slot(1).x, 102);
    EXPECT_EQ(objCount, 2);

    // 80 is a multiple of 40, and the boss is now settled, so this update fires.
    frameNo = 80;
    updateObjects();
    ASSERT_EQ(objCount, 5);
    const std::uint16_t kinds[] = {TamDown, TamRight, TamLeft};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(slot(2 + k).kind, kinds[k]);
        // The boss drifts from 102 to 104 first, and all three bullets start from that new
        // position; they differ in kind, not in place.
        EXPECT_EQ(slot(2 + k).x, 104 + 28);
        EXPECT_EQ(slot(2 + k).y, 91 + 118);
        EXPECT_EQ(slot(2 + k).image, SheetId::tam1);
    }
}

// With 59 objects the test passes once and three bullets bring the count to 62. A test before each
// bullet would stop at 60 after the first one.
TEST_F(BehavioursTest, BossCountTestIsMadeOnceForAllThree)
{
    // Starting at 91 puts the boss at its final height, so it can fire in the very first update.
    GameObject boss = makeObject(Boss, 100, 91, SheetId::boss);
    add(boss);
    frameNo = 40;
    fillTo(59);
    updateObjects();
    EXPECT_EQ(objCount, 62);
    objCount = 60;
    updateObjects();
    EXPECT_EQ(objCount, 60);
}

TEST_F(BehavioursTest, SbosTurnsAt204AndFiresEvery28thFrameHoweverFull)
{
    GameObject s = makeObject(Sbos, 0, -64, SheetId::sbos);
    s.dx = 3;
    s.dy = 4;
    s.hp = 10;
    add(s);
    frameNo = 1;
    std::int32_t turnedAt = 0;
    // The loop ends in the frame where dy changes sign. From -64 at 4 a frame, 204 is reached
    // after 67 updates, and the bound of 80 ends the loop if no turn comes.
    for (int f = 0; f < 80 && turnedAt == 0; ++f) {
        updateObjects();
        if (slot(1).dy < 0) {
            turnedAt = slot(1).y;
        }
    }
    EXPECT_EQ(turnedAt, 204);
    updateObjects();
    EXPECT_EQ(slot(1).y, 200);
    updateObjects();
    EXPECT_EQ(slot(1).y, 196);
    EXPECT_EQ(slot(1).dy, -4) << "the turn happens once";

    fillTo(90);
    // 56 is twice 28, and 90 objects are far above the limit of 60 that holds back Teki1 and the
    // boss.
    frameNo = 56;
    const std::int32_t x = slot(1).x;
    const std::int32_t y = slot(1).y;
    updateObjects();
    ASSERT_EQ(objCount, 91);
    EXPECT_EQ(slot(90).kind, Elaser);
    // x and y were read before the update, so the Sbos's own step of 3 across and 4 up is added
    // before the laser's offset of 8 and 64.
    EXPECT_EQ(slot(90).x, x + 3 + 8);
    EXPECT_EQ(slot(90).y, y - 4 + 64);
}

// The ship stands at 348. A Teki3 at 348 or 347 dives 5 more, while one at 349 keeps its height,
// moves by its dx and sets its timer to 1.
TEST_F(BehavioursTest, Teki3TurnsOnePixelBelowTheShip)
{
    struct Case {
        std::int32_t offset;  // Teki3's y minus the ship's
        std::int32_t wantX, wantY, wantTimer;
    };
    // The turned case must come last, because the check after the loop goes on with the object it
    // leaves in slot 1.
    const Case cases[] = {
        {0, 50, 353, 0},   // level with the ship: still diving
        {-1, 50, 352, 0},
        {1, 55, 349, 1},   // one pixel lower: flies sideways
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        objCount = 1;
        GameObject t = makeObject(Teki3, 50, 348 + c.offset, SheetId::teki3);
        t.dx = 5;
        t.timer = 0;
        add(t);
        updateObjects();
        EXPECT_EQ(slot(1).x, c.wantX);
        EXPECT_EQ(slot(1).y, c.wantY);
        EXPECT_EQ(slot(1).timer, c.wantTimer);
    }
    // Once turned it stays turned, even above the ship.
    slot(1).y = 0;
    updateObjects();
    EXPECT_EQ(slot(1).y, 0);
    EXPECT_EQ(slot(1).x, 60);
}

TEST_F(BehavioursTest, Teki3AndLasersFollowTheFallingWreck)
{
    slot(0).kind = Jidead;
    slot(0).x = 70;
    slot(0).y = 360;
    // 370 lies between the wreck's old height of 360 and its new one of 373, so the Teki3 would
    // turn here if it compared with the old position.
    GameObject t = makeObject(Teki3, 10, 370, SheetId::teki3);
    t.dx = 5;
    add(t);
    add(makeObject(Laser, 0, 200, SheetId::laser));
    updateObjects();  // slot 0 moves first: the wreck is at 373 when the Teki3 compares
    EXPECT_EQ(slot(0).y, 373);
    EXPECT_EQ(slot(1).timer, 0) << "370 is not below 373";
    EXPECT_EQ(slot(1).y, 375);
    // The laser's own x of 0 is replaced by the wreck's x plus 13, while its height follows its
    // own step of 16 upwards.
    EXPECT_EQ(slot(2).x, 83);
    EXPECT_EQ(slot(2).y, 184);
}

TEST_F(BehavioursTest, ClashIsDrawnInTenFrames)
{
    GameObject c = makeObject(Clash, 100, 0, SheetId::clash1);
    c.timer = 10;
    add(c);  // made in frame f, drawn in f
    int drawnAfter = 1;
    // Nine of these twelve passes must still find the explosion after culling and compacting. Its
    // fall of 16 a frame brings it only to 144 by then, well above the ship's row, so the timer
    // ends it and not the field's edge.
    for (int f = 1; f <= 12; ++f) {
        updateObjects();
        cullObjects();
        compactObjects();
        if (objCount == 2) {
            ++drawnAfter;
        }
    }
    EXPECT_EQ(drawnAfter, 10);
}

// The unlisted kind 99 is in the table to show that an unknown kind stays where it is.
TEST_F(BehavioursTest, MotionTableOfTheSimpleKinds)
{
    struct Case {
        std::uint16_t kind;
        SheetId sheet;
        std::int32_t stepX, stepY;
    };
    const Case cases[] = {
        {Tama, SheetId::tama, 0, -16},      {WayLeft, SheetId::way, -4, -16},  {WayCentre, SheetId::way, 0, -16},
        {WayRight, SheetId::way, 4, -16},   {TamDown, SheetId::tam1, 0, 6},    {TamRight, SheetId::tam1, 4, 6},
        {TamLeft, SheetId::tam1, -4, 6},    {Elaser, SheetId::elaser, 0, 8},   {Power, SheetId::power, 0, 2},
        {Clash, SheetId::clash1, 0, 16},    {99, SheetId::power, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        objCount = 1;
        GameObject o = makeObject(c.kind, 100, 200, c.sheet);
        o.timer = 5;
        add(o);
        updateObjects();
        EXPECT_EQ(slot(1).x, 100 + c.stepX);
        EXPECT_EQ(slot(1).y, 200 + c.stepY);
    }
    // The ship is moved only by the player's phase; the wreck falls 13.
    slot(0).y = 100;
    objCount = 1;
    updateObjects();
    EXPECT_EQ(slot(0).y, 100);
    slot(0).kind = Jidead;
    updateObjects();
    EXPECT_EQ(slot(0).y, 113);
}

// The new sheet depends on the one shown now, so a second call undoes the first. Kinds without a
// second sheet, such as Teki1, Laser and Power, keep theirs.
TEST_F(BehavioursTest, AlternateSpritesFlipsThePairs)
{
    struct Case {
        std::uint16_t kind;
        SheetId from, to;
    };
    const Case cases[] = {
        {Ultim, SheetId::ultim1, SheetId::ultim2}, {Ultim, SheetId::ultim2, SheetId::ultim1},
        {Tama, SheetId::tama, SheetId::tama2},     {Tama, SheetId::tama2, SheetId::tama},
        {TamDown, SheetId::tam1, SheetId::tam2},   {TamRight, SheetId::tam2, SheetId::tam1},
        {TamLeft, SheetId::tam1, SheetId::tam2},   {Clash, SheetId::clash1, SheetId::clash2},
        {Clash, SheetId::clash2, SheetId::clash1}, {Teki1, SheetId::teki1, SheetId::teki1},
        {Laser, SheetId::laser, SheetId::laser},   {Power, SheetId::power, SheetId::power},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        objCount = 1;
        add(makeObject(c.kind, 0, 0, c.from));
        alternateSprites();
        EXPECT_EQ(slot(1).image, c.to);
    }
    slot(0).kind = Jidead;
    slot(0).image = SheetId::jidead1;
    alternateSprites();
    EXPECT_EQ(slot(0).image, SheetId::jidead2);
    alternateSprites();
    EXPECT_EQ(slot(0).image, SheetId::jidead1);
}

}  // namespace
}  // namespace zekra::test
