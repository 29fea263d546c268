// The key table, the ship's movement and clamps, and the four weapons'
// cadences and limits.

#include <gtest/gtest.h>

#include <vector>

#include "world/behaviours.h"
#include "world/frame_counters.h"
#include "world/player.h"
#include "world_fixture.h"

namespace zekra::test {
namespace {

using PlayerTest = WorldTest;

struct KeyCase {
    std::uint16_t virtualKey;
    std::uint16_t mask;
};

// Pressing is tested from no bits and releasing from all five low bits, so a key that touched a
// bit other than its own would show. Each direction has two codes, fire has one.
TEST_F(PlayerTest, EveryKeyOfTheTableSetsAndClearsItsBit)
{
    const KeyCase cases[] = {
        {38, maskUp},    {104, maskUp},   {40, maskDown}, {98, maskDown},  {39, maskRight},
        {102, maskRight}, {37, maskLeft}, {100, maskLeft}, {32, maskFire},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        keys = 0;
        pressKey(c.virtualKey);
        EXPECT_EQ(keys, c.mask);
        keys = 0x1F;
        releaseKey(c.virtualKey);
        EXPECT_EQ(keys, 0x1F & ~c.mask);
    }
}

TEST_F(PlayerTest, KeysOutsideTheTableAreIgnored)
{
    // 0x61, 0x63, 0x65, 0x67 and 0x69 lie right beside the table's 98, 100, 102 and 104, which
    // catches a range test used in place of exact codes.
    for (const std::uint16_t vk : std::initializer_list<std::uint16_t>{0, 0x41, 0x60, 0x61, 0x63, 0x65, 0x67, 0x69, 0x0D, 0x1B, 0xFFFF}) {
        SCOPED_TRACE(vk);
        keys = 0x0A;
        pressKey(vk);
        releaseKey(vk);
        EXPECT_EQ(keys, 0x0A);
    }
}

// No count of held keys is kept: with both up keys down, letting go of one clears the bit although
// the other is still pressed.
TEST_F(PlayerTest, TwoKeysShareOneBitSoEitherReleaseClearsIt)
{
    pressKey(vkUp);
    pressKey(vkNumpad8);
    releaseKey(vkNumpad8);
    EXPECT_EQ(keys & maskUp, 0);
}

struct MoveCase {
    const char* name;
    std::int32_t x, y;
    std::uint16_t keys;
    std::int32_t wantX, wantY;
};

// The step comes first and the clamp after it, to 0..288 in x and 0..351 in y. From 285 a step
// right gives 291, which becomes 288; from 3 a step left gives -3, which becomes 0. The clamp runs
// without a key too, bringing 990 down to 351.
TEST_F(PlayerTest, MovesBySixAndClampsToTheField)
{
    const MoveCase cases[] = {
        {"up", 100, 100, maskUp, 100, 94},
        {"down", 100, 100, maskDown, 100, 106},
        {"left", 100, 100, maskLeft, 94, 100},
        {"right", 100, 100, maskRight, 106, 100},
        {"up and down cancel", 100, 100, maskUp | maskDown, 100, 100},
        {"left and right cancel", 100, 100, maskLeft | maskRight, 100, 100},
        {"left from 3 clamps to 0", 3, 100, maskLeft, 0, 100},
        {"right at 288 stays", 288, 100, maskRight, 288, 100},
        {"right from 285 clamps", 285, 100, maskRight, 288, 100},
        {"up from 3 clamps to 0", 100, 3, maskUp, 100, 0},
        {"down from 348 clamps to 351", 100, 348, maskDown, 100, 351},
        {"no key still clamps a fallen wreck", 100, 990, 0, 100, 351},
        {"diagonal", 50, 50, maskUp | maskRight, 56, 44},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        slot(0).x = c.x;
        slot(0).y = c.y;
        keys = c.keys;
        updatePlayer();
        EXPECT_EQ(slot(0).x, c.wantX);
        EXPECT_EQ(slot(0).y, c.wantY);
    }
}

// A ship of kind Jidead skips the clamp as well, so y stays at 500 where a live ship would be
// brought to 351. The clock of 10 is high enough to fire, so it is the kind that stops the shot.
TEST_F(PlayerTest, TheDyingShipNeitherMovesNorFires)
{
    slot(0).kind = Jidead;
    slot(0).x = 3;
    slot(0).y = 500;
    shotClock = 10;
    keys = maskLeft | maskFire;
    updatePlayer();
    EXPECT_EQ(slot(0).x, 3);
    EXPECT_EQ(slot(0).y, 500);
    EXPECT_EQ(objCount, 1);
}

// Runs frames with fire held: the ship's phase, the shots' motion (so that
// none leave the field in these few frames) and the end-of-frame counters.
// Returns, per frame, how many objects the firing created.
std::vector<int> fireFrames(int frames)
{
    std::vector<int> made;
    for (int f = 0; f < frames; ++f) {
        // The count is taken around updatePlayer alone, so the difference is what firing added in
        // that frame.
        const std::int32_t before = objCount;
        updatePlayer();
        made.push_back(objCount - before);
        advanceFrameCounters();
    }
    return made;
}

// Firing needs a clock of at least 3 and sets it to 0. The counters then make it 1, 2 and 3 for
// the next frames, so the shot after frame 10 comes in frame 13.
TEST_F(PlayerTest, SingleShotEveryThirdFrameAtMostThreeAlive)
{
    keys = maskFire;
    frameNo = 10;
    shotClock = 3;
    const std::vector<int> made = fireFrames(12);
    // Frames 10, 13 and 16 fire; then three are alive and none follows.
    const std::vector<int> want{1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(made, want);
    EXPECT_EQ(shotsAlive, 3);
    EXPECT_EQ(slot(1).kind, Tama);
    EXPECT_EQ(slot(1).x, 144);
    // Eight above the ship's y of 348.
    EXPECT_EQ(slot(1).y, 340);
    EXPECT_EQ(slot(1).image, SheetId::tama);
}

TEST_F(PlayerTest, SingleShotWaitsForTheClock)
{
    keys = maskFire;
    for (const std::int32_t clock : {0, 1, 2}) {
        shotClock = clock;
        updatePlayer();
        EXPECT_EQ(objCount, 1) << "clock " << clock;
    }
}

// The laser has no wait between shots: one per frame until twelve are alive, then none while they
// live.
TEST_F(PlayerTest, LaserEveryFrameUpToTwelveInLineWithTheShip)
{
    weapon = 1;
    keys = maskFire;
    const std::vector<int> made = fireFrames(14);
    const std::vector<int> want{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0};
    EXPECT_EQ(made, want);
    EXPECT_EQ(shotsAlive, 12);
    EXPECT_EQ(slot(1).kind, Laser);
    EXPECT_EQ(slot(1).x, 157);
    EXPECT_EQ(slot(1).y, 348);
}

// The clock is an input here and must come out unchanged, so it needs no expected value of its
// own.
struct VolleyCase {
    std::int32_t alive;
    std::int32_t clock;
    std::int32_t wantAlive;
};

// The limit is tested before the volley and not for each shot: with 8 alive all three are added,
// giving 11, while 9 alive blocks the volley. The clock must still be at least 3.
TEST_F(PlayerTest, ThreeWayVolleyTestsTheCountOnceAndCanReachEleven)
{
    const VolleyCase cases[] = {
        {0, 3, 3}, {8, 3, 11}, {9, 3, 9}, {8, 2, 8}, {0, 0, 0}, {6, 300, 9},
    };
    for (const VolleyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "alive " << c.alive << " clock " << c.clock);
        // Emptied for every case so that the table has room; the shots alive are given by the case
        // and not by the table.
        objCount = 1;
        weapon = 2;
        keys = maskFire;
        shotsAlive = c.alive;
        shotClock = c.clock;
        updatePlayer();
        EXPECT_EQ(shotsAlive, c.wantAlive);
        EXPECT_EQ(shotClock, c.clock) << "the 3-way shot leaves the clock alone";
    }
    // The volley's order and place.
    objCount = 1;
    shotsAlive = 0;
    shotClock = 3;
    updatePlayer();
    ASSERT_EQ(objCount, 4);
    EXPECT_EQ(slot(1).kind, WayLeft);
    EXPECT_EQ(slot(2).kind, WayCentre);
    EXPECT_EQ(slot(3).kind, WayRight);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(slot(i).x, 152);
        EXPECT_EQ(slot(i).y, 348);
        EXPECT_EQ(slot(i).image, SheetId::way);
    }
}

// One shot per frame up to 18. Frame 100 is even and starts at phase 22, frame 101 is odd and
// starts at 0, so neighbouring shots begin in different phases.
TEST_F(PlayerTest, WaveShotStartPhaseAlternatesByFrameParity)
{
    weapon = 3;
    keys = maskFire;
    frameNo = 100;
    const std::vector<int> made = fireFrames(20);
    EXPECT_EQ(shotsAlive, 18);
    EXPECT_EQ(made[17], 1);
    EXPECT_EQ(made[18], 0);
    EXPECT_EQ(slot(1).phase, Real48(22.0L));
    EXPECT_EQ(slot(2).phase, Real48(0.0L));
    EXPECT_EQ(slot(3).phase, Real48(22.0L));
    EXPECT_EQ(slot(1).phaseStep, Real48(0.5L));
    EXPECT_EQ(slot(1).image, SheetId::ultim1);
}

// The clock of 10 would let the other weapons fire, so the weapon number is what stops it.
TEST_F(PlayerTest, UnknownWeaponFiresNothing)
{
    for (const std::int32_t w : {4, -1, 100}) {
        weapon = w;
        keys = maskFire;
        shotClock = 10;
        updatePlayer();
        EXPECT_EQ(objCount, 1);
    }
}

// The order is move, clamp, fire, then move the shot. The ship ends at 0, the shot starts at -8
// and updateObjects takes it up 16 to -24. Firing before the ship moved would give -22, and firing
// before the clamp -28.
TEST_F(PlayerTest, ShotsMoveInTheFrameOfTheirCreation)
{
    keys = maskFire | maskUp;
    shotClock = 3;
    slot(0).y = 2;  // moved to -4, clamped to 0
    updatePlayer();
    updateObjects();
    EXPECT_EQ(slot(1).y, -24);
}

// The clock is reset by the attempt to fire, while shotsAlive counts only what the table accepted.
// Counting a dropped shot would leave shotsAlive too high, as no object would exist whose removal
// lowers it again.
TEST_F(PlayerTest, ShotDroppedByAFullTableIsNotCountedButResetsTheClock)
{
    fillTo(kObjectSlots);
    keys = maskFire;
    shotClock = 5;
    updatePlayer();
    EXPECT_EQ(objCount, kObjectSlots);
    EXPECT_EQ(shotsAlive, 0);
    EXPECT_EQ(shotClock, 0);

    // A 3-way volley into the last two free slots counts the two it stored.
    objCount = kObjectSlots - 2;
    weapon = 2;
    shotClock = 5;
    updatePlayer();
    EXPECT_EQ(objCount, kObjectSlots);
    EXPECT_EQ(shotsAlive, 2);
}

}  // namespace
}  // namespace zekra::test
