// Arrivals by the draw r with their fields and draws in order, the count
// test, the level cap and formula, and the power-up drop.

#include <gtest/gtest.h>

#include "world/frame_counters.h"
#include "world/spawner.h"
#include "world_fixture.h"

namespace zekra::test {
namespace {

// Frame 12 is an arrival frame, and level 80 makes the choosing draw one of level + 20 = 100,
// which is why the tests ask for seeds by a draw of 100. The base set-up runs first so that it
// cannot undo these values.
class SpawnerTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        frameNo = 12;
        level = 80;
    }
};

TEST_F(SpawnerTest, ArrivalIsChosenByR)
{
    struct Case {
        std::int32_t r;
        std::uint16_t kind;
        int count;
    };
    // Both ends of each kind's range are tried, so a bound moved by one shows up: 25 is still
    // Teki2 and 26 already Teki1. Teki3 is the one kind that arrives as a pair.
    const Case cases[] = {
        {0, Teki2, 1},  {25, Teki2, 1}, {26, Teki1, 1},  {49, Teki1, 1},  {50, Teki3, 2},  {63, Teki3, 2},
        {64, Sbos, 1},  {67, Sbos, 1},  {68, Boss, 1},   {70, Boss, 1},   {71, Elaser, 1}, {99, Elaser, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        // Drops the previous case's arrivals, so the new ones start at slot 1 again.
        objCount = 1;
        randSeed = seedGiving(100, c.r);
        spawnEnemies();
        ASSERT_EQ(objCount, 1 + c.count);
        for (int k = 1; k <= c.count; ++k) {
            EXPECT_EQ(slot(k).kind, c.kind);
            EXPECT_FALSE(slot(k).hit);
            EXPECT_FALSE(slot(k).remove);
        }
    }
}

// The object an arrival must be, worked out from the generator's draws
// after the one that chose it, taken in the order its fields take them.
using ExpectedArrival = GameObject (*)(std::uint32_t& state);

struct ArrivalRow {
    const char* name;
    std::int32_t r;  // the draw of level + 20 that chooses the kind
    // Takes the state by reference and steps it once per draw, so that afterwards it must equal
    // the game's own randSeed.
    ExpectedArrival expected;
};

// The order of the statements in each row is the order of the draws: the x inside makeObject comes
// first, then the fields below it. Swapping two of them gives other values from the same seed.
// Teki2 draws dy before phaseStep, with dy from 4 to 6, and the dx of Boss runs from -2 to 2.
const ArrivalRow arrivals[] = {
    {"Teki2", 10,
     [](std::uint32_t& s) {
         GameObject o = makeObject(Teki2, drawFrom(s, 250), -32, SheetId::teki2);
         o.dy = 4 + drawFrom(s, 3);
         o.phaseStep = realFrom(s);
         o.hp = 1;
         return o;
     }},
    {"Teki1", 30,
     [](std::uint32_t& s) {
         GameObject o = makeObject(Teki1, drawFrom(s, 250), -32, SheetId::teki1);
         o.hp = 2;
         o.dy = 2 + drawFrom(s, 2);
         o.phaseStep = realFrom(s) * 0.2L;
         return o;
     }},
    {"Boss", 69,
     [](std::uint32_t& s) {
         GameObject o = makeObject(Boss, drawFrom(s, 250), -128, SheetId::boss);
         o.dx = drawFrom(s, 5) - 2;
         o.phaseStep = realFrom(s);  // never read, but drawn
         o.hp = 25;
         return o;
     }},
    {"Elaser", 80, [](std::uint32_t& s) { return makeObject(Elaser, drawFrom(s, 300), -32, SheetId::elaser); }},
};

TEST_F(SpawnerTest, ArrivalFieldsTakeTheirDrawsInOrder)
{
    for (const ArrivalRow& row : arrivals) {
        SCOPED_TRACE(row.name);
        objCount = 1;
        std::uint32_t state = seedGiving(100, row.r);
        randSeed = state;
        // Uses up the draw that chooses the kind, so the row begins with the first field's draw.
        drawFrom(state, 100);
        const GameObject want = row.expected(state);
        spawnEnemies();
        ASSERT_EQ(objCount, 2);
        EXPECT_EQ(slot(1), want);
        EXPECT_EQ(randSeed, state) << "exactly the draws of its fields";
    }
}

// Both places and speeds are fixed, so the state after the arrival is just one draw beyond the
// seed.
TEST_F(SpawnerTest, Teki3PairNeedsNoDraw)
{
    std::uint32_t state = seedGiving(100, 55);
    randSeed = state;
    drawFrom(state, 100);
    spawnEnemies();
    EXPECT_EQ(randSeed, state);
    const std::int32_t xs[] = {5, 280};
    const std::int32_t dxs[] = {5, -5};
    for (int k = 0; k < 2; ++k) {
        const GameObject& t = slot(1 + k);
        EXPECT_EQ(t.image, SheetId::teki3);
        EXPECT_EQ(t.x, xs[k]);
        EXPECT_EQ(t.y, -32);
        EXPECT_EQ(t.dx, dxs[k]);
        EXPECT_EQ(t.hp, 1);
        EXPECT_EQ(t.timer, 0);
    }
}

TEST_F(SpawnerTest, SbosSideByItsDraw)
{
    for (const std::int32_t side : {0, 1}) {
        SCOPED_TRACE(side);
        // Search a state whose draws are r = 65 and then s = side.
        std::uint32_t seed = 0;
        // Two draws in a row must fit, so the seeds are tried one by one. Each try works on a
        // copy, because drawFrom changes the state it is given and the seed itself is needed
        // below.
        for (;; ++seed) {
            std::uint32_t state = seed;
            if (drawFrom(state, 100) == 65 && drawFrom(state, 2) == side) {
                break;
            }
        }
        objCount = 1;
        randSeed = seed;
        spawnEnemies();
        const GameObject& s = slot(1);
        EXPECT_EQ(s.kind, Sbos);
        EXPECT_EQ(s.image, SheetId::sbos);
        EXPECT_EQ(s.y, -64);
        EXPECT_EQ(s.dy, 4);
        EXPECT_EQ(s.hp, 10);
        EXPECT_EQ(s.x, side == 1 ? 0 : 310);
        EXPECT_EQ(s.dx, side == 1 ? 3 : -3);
    }
}

TEST_F(SpawnerTest, CountTestLetsTheTeki3PairReach21)
{
    // The count is tested once, before the pair: 19 is below 20, so both are added and the total
    // passes the limit.
    fillTo(19);
    randSeed = seedGiving(100, 50);
    spawnEnemies();
    EXPECT_EQ(objCount, 21);

    // At 20 or more nothing comes, and nothing is drawn.
    frameNo = 24;
    const std::uint32_t before = randSeed;
    spawnEnemies();
    EXPECT_EQ(objCount, 21);
    EXPECT_EQ(randSeed, before);
    // The bound itself: 20 objects already hold arrivals back.
    objCount = 20;
    spawnEnemies();
    EXPECT_EQ(objCount, 20);
}

TEST_F(SpawnerTest, ShotsNeverHoldArrivalsBack)
{
    // Shots are taken off the count. There are 10 + 30 = 40 objects, of which 30 are shots,
    // leaving 10, so one Teki2 arrives and makes 41. The test raises shotsAlive by hand beside
    // each appended shot.
    fillTo(10);
    for (int k = 0; k < 30; ++k) {
        appendObject(makeObject(Tama, 0, 300, SheetId::tama));
        ++shotsAlive;
    }
    randSeed = seedGiving(100, 0);
    spawnEnemies();
    EXPECT_EQ(objCount, 41);
}

TEST_F(SpawnerTest, OnlyEveryTwelfthFrameAndNoDrawOtherwise)
{
    // Mostly the neighbours of 12 and 24, where a test off by one would let an arrival through.
    // The unchanged seed matters too, since an extra draw would shift all later ones.
    for (const std::int32_t f : {1, 11, 13, 23, 25}) {
        frameNo = f;
        randSeed = 77;
        spawnEnemies();
        EXPECT_EQ(objCount, 1);
        EXPECT_EQ(randSeed, 77u);
    }
}

TEST_F(SpawnerTest, SecondOfAPairMayBeDroppedAlone)
{
    // One slot is left. The first of the pair, known by its x of 5, takes it, and the second finds
    // the list full and is left out.
    fillTo(kObjectSlots - 1);
    shotsAlive = kObjectSlots;  // let the count test pass
    randSeed = seedGiving(100, 60);
    spawnEnemies();
    EXPECT_EQ(objCount, kObjectSlots);
    EXPECT_EQ(slot(kObjectSlots - 1).x, 5);
}

TEST_F(SpawnerTest, LevelIsCappedBeforeTheDraw)
{
    // Frame 13 brings no arrival, so the cap must be applied before the frame test.
    frameNo = 13;
    level = 81;
    spawnEnemies();
    EXPECT_EQ(level, 80) << "capped in every frame";

    // At level 81 uncapped, the draw would be of 101 and could give 100.
    frameNo = 12;
    level = 81;
    std::uint32_t state = 0;
    for (;; ++state) {
        std::uint32_t s = state;
        if (drawFrom(s, 101) == 100) {
            break;
        }
    }
    randSeed = state;
    // A second copy of the same state, drawn with the capped range of 100, tells which kind must
    // arrive.
    std::uint32_t expected = state;
    const std::int32_t r = drawFrom(expected, 100);
    spawnEnemies();
    EXPECT_EQ(level, 80);
    EXPECT_EQ(slot(1).kind, r <= 25 ? Teki2 : r <= 49 ? Teki1 : r <= 63 ? Teki3 : r <= 67 ? Sbos : r <= 70 ? Boss : Elaser);
}

TEST_F(SpawnerTest, LevelIsMin80And3PlusFrameDiv150)
{
    level = 3;
    frameNo = 1;
    // The level first reaches 80 at frame 77 * 150 = 11550, so the loop to 12000 also covers rises
    // beyond the cap, the first at frame 11700. The counters advance after the check, so f and
    // frameNo agree at each step.
    for (std::int32_t f = 1; f <= 150 * 80; ++f) {
        ASSERT_EQ(frameNo, f);
        if (level > 80) {
            level = 80;  // the spawner's cap, which runs before every use
        }
        ASSERT_EQ(level, std::min(80, 3 + f / 150)) << "frame " << f;
        advanceFrameCounters();
    }
}

TEST_F(SpawnerTest, PowerUpDropsOnItsIntervalBelowTheLastWeapon)
{
    struct Case {
        std::int32_t interval;
        std::int32_t frame;
        std::int32_t weapon;
        bool drops;
    };
    // A drop needs a frame that divides by the interval and a weapon below 3. With interval 400
    // frame 1500 gives nothing, as 1500 = 3 * 400 + 300.
    const Case cases[] = {
        {1500, 1500, 0, true}, {1500, 3000, 2, true}, {1500, 1499, 0, false}, {1500, 1501, 0, false},
        {1500, 1500, 3, false}, {400, 400, 1, true},  {400, 1500, 0, false},  {2500, 2500, 0, true},
        {2500, 1500, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " " << c.frame << " " << c.weapon);
        objCount = 1;
        settings.powerInterval = c.interval;
        frameNo = c.frame;
        weapon = c.weapon;
        std::uint32_t state = 12345;
        randSeed = state;
        dropPowerUp();
        ASSERT_EQ(objCount, c.drops ? 2 : 1);
        if (c.drops) {
            EXPECT_EQ(slot(1).kind, Power);
            EXPECT_EQ(slot(1).image, SheetId::power);
            // The x is the single draw of a drop, from 0 to 288, worked out here from a copy of
            // the starting state.
            EXPECT_EQ(slot(1).x, drawFrom(state, 289));
            EXPECT_EQ(slot(1).y, -32);
        } else {
            EXPECT_EQ(randSeed, 12345u);
        }
    }
}

}  // namespace
}  // namespace zekra::test
