/*
 * Fills the global object table by hand, runs the culling and compaction steps on it, and checks
 * which objects stay, in what order, and what the counters say. Slot 0 holds the ship, and
 * objCount counts it, so other objects start at slot 1. Removal takes two steps in a fixed order:
 * cullObjects flags objects out of bounds, then compactObjects deletes the flagged ones and lowers
 * shotsAlive for player shots. The last two tests cover the world reset and the end-of-frame
 * counters, which share the same globals.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/random.h"
#include "world/frame_counters.h"
#include "world/world_state.h"

namespace zekra {
namespace {

// Each test starts from a reset world with the ship alone in the table, so objCount is 1.
class ObjectTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetWorldWithSeed(0, 1);
        placePlayerShip();
    }

    static GameObject object(std::uint16_t kind, int x, int y) { return makeObject(kind, x, y, SheetId::teki2); }

    // Starts at slot 1 to leave out the ship. The tests give objects distinct x values where they
    // need to tell them apart.
    static std::vector<int> liveXs()
    {
        std::vector<int> xs;
        for (int i = 1; i < objCount; ++i) {
            xs.push_back(objects[static_cast<std::size_t>(i)].x);
        }
        return xs;
    }
};

TEST_F(ObjectTable, CullKeepsObjectsOnTheBoundsAndFlagsThoseBeyond)
{
    struct Case {
        int x, y;
        bool culled;
    };
    // The bounds themselves are inside: x from -32 to 320 and y from -130 to 400 stay, and one
    // step further is flagged.
    const std::vector<Case> cases{{320, 100, false}, {-32, 100, false}, {100, 400, false}, {100, -130, false},
                                  {321, 100, true},  {-33, 100, true},  {100, 401, true},  {100, -131, true},
                                  {100, -128, false}};  // a Boss entering at minus its height
    for (const Case& c : cases) {
        appendObject(object(Teki2, c.x, c.y));
    }
    cullObjects();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Case i sits in slot i + 1, after the ship.
        EXPECT_EQ(objects[i + 1].remove, cases[i].culled) << cases[i].x << ", " << cases[i].y;
    }
    compactObjects();
    EXPECT_EQ(liveXs(), (std::vector<int>{320, -32, 100, 100, 100}));
}

TEST_F(ObjectTable, ShipIsNeverCulledOrDeleted)
{
    // Even the wreck at y 900, far past the bound of 400, has to stay, since slot 0 is the ship's.
    objects[0].kind = Jidead;
    objects[0].y = 900;
    cullObjects();
    compactObjects();
    EXPECT_FALSE(objects[0].remove);
    EXPECT_EQ(objCount, 1);
    EXPECT_EQ(objects[0].y, 900);
}

TEST_F(ObjectTable, CompactionDeletesNeighbouringFlagsAndKeepsOrder)
{
    for (int i = 1; i <= 8; ++i) {
        appendObject(object(i % 2 == 0 ? Tama : Teki1, i, 0));
    }
    // Set by hand to match the table, because the test appends the shots directly.
    shotsAlive = 4;  // the four Tamas at x 2, 4, 6, 8
    // Slots 2, 3 and 4 are neighbours: a loop that stepped on after closing a gap would miss the
    // object that had just moved into it.
    for (int i : {2, 3, 4, 8}) {  // slots holding x 2 (Tama), 3, 4 (Tama) and 8 (Tama), the last slot
        objects[static_cast<std::size_t>(i)].remove = true;
    }
    compactObjects();
    EXPECT_EQ(liveXs(), (std::vector<int>{1, 5, 6, 7}));
    // Three of the four Tamas were flagged, so 4 - 3 = 1; the Teki1 at x 3 does not count.
    EXPECT_EQ(shotsAlive, 1);
    EXPECT_EQ(objCount, 5);
}

TEST_F(ObjectTable, OnlyPlayerShotsCountInShotsAlive)
{
    const std::vector<std::uint16_t> kinds{Ultim, Tama, Laser, WayLeft, WayCentre, WayRight,
                                           Teki1, TamDown, Elaser, Clash, Power};
    for (std::uint16_t k : kinds) {
        appendObject(object(k, 0, 0));
    }
    // The first six kinds count as player shots. If one of the other five counted too, the result
    // would fall below 0.
    shotsAlive = 6;
    for (int i = 1; i < objCount; ++i) {
        objects[static_cast<std::size_t>(i)].remove = true;
    }
    compactObjects();
    EXPECT_EQ(shotsAlive, 0);
    EXPECT_EQ(objCount, 1);
}

TEST_F(ObjectTable, AppendClearsFlagsAndDropsWhenFull)
{
    GameObject flagged = object(Teki2, 7, 7);
    flagged.hit = true;
    flagged.remove = true;
    EXPECT_TRUE(appendObject(flagged));
    EXPECT_FALSE(objects[1].hit);
    EXPECT_FALSE(objects[1].remove);
    while (objCount < kObjectSlots) {
        // The x given is the slot the object lands in, so a later overwrite of the last slot by
        // the refused Boss at x 999 would show.
        ASSERT_TRUE(appendObject(object(Teki2, objCount, 0)));
    }
    const GameObject last = objects[100];
    EXPECT_FALSE(appendObject(object(Boss, 999, 999)));
    EXPECT_EQ(objCount, 101);
    EXPECT_EQ(objects[100].x, last.x);
}

TEST_F(ObjectTable, WithOnlyTheShipCullAndCompactionDoNothing)
{
    cullObjects();
    compactObjects();
    EXPECT_EQ(objCount, 1);
    EXPECT_EQ(objects[0].x, 144);
    EXPECT_EQ(objects[0].y, 348);
}

TEST(WorldReset, SetsTheStartValuesAndLeavesTheRest)
{
    // Every value here differs from what the reset gives, so the checks below can tell a field
    // that was reset from keys, bgmTick and wavePhase, which must survive.
    keys = 5;
    bgmTick = 77;
    wavePhase = 3.0L;
    score = 900;
    gameOver = true;
    objCount = 9;
    resetWorldWithSeed(1234, 42);
    placePlayerShip();
    EXPECT_EQ(objCount, 1);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(lives, 5);
    EXPECT_EQ(weapon, 0);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(frameNo, 1);
    EXPECT_EQ(invincible, 120);
    EXPECT_EQ(shotsAlive, 0);
    EXPECT_EQ(shotClock, 0);
    EXPECT_EQ(soundFlags, 0);
    EXPECT_TRUE(titleMode);
    EXPECT_FALSE(gameOver);
    EXPECT_EQ(lastTick, 1234u);
    EXPECT_EQ(randSeed, 42u);
    EXPECT_EQ(keys, 5);
    EXPECT_EQ(bgmTick, 77u);
    EXPECT_EQ(static_cast<long double>(wavePhase), 3.0L);
    EXPECT_EQ(objects[0].kind, My);
    EXPECT_EQ(objects[0].image, SheetId::my);
    EXPECT_EQ(objects[0].timer, 0);
}

TEST(FrameCounters, AdvanceInTheirOrder)
{
    resetWorldWithSeed(0, 1);
    invincible = 0;
    shotClock = 300;
    frameNo = 149;
    level = 80;
    // The level rises in the same call that takes frameNo from 149 to 150; the next call, to 151,
    // leaves it at 81.
    advanceFrameCounters();
    EXPECT_EQ(invincible, 0);   // never below 0
    EXPECT_EQ(shotClock, 0);    // 301 wraps to 0
    EXPECT_EQ(frameNo, 150);
    EXPECT_EQ(level, 81);       // no cap here; the spawner caps it
    advanceFrameCounters();
    EXPECT_EQ(shotClock, 1);
    EXPECT_EQ(level, 81);
    frameNo = 2147483647;
    advanceFrameCounters();     // wraps like a 32-bit counter, no overflow trap
    // Written as a difference because 2147483648 does not fit an int, so the plain negative
    // literal would have a wider type.
    EXPECT_EQ(frameNo, -2147483647 - 1);
}

}  // namespace
}  // namespace zekra
