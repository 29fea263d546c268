// Contact windows at their bounds, damage, kills and score, sound requests,
// power-ups and the weapon wrap, death, the dying countdown and the respawn.

#include <gtest/gtest.h>

#include "world/collisions.h"
#include "world/replay/replay_run.h"
#include "world_fixture.h"

namespace zekra::test {
namespace {

using CollisionsTest = WorldTest;

// The shots' tests: the ship stands out of the way of every contact window
// used below, so only the shots touch anything.
class ShotsTest : public WorldTest {
protected:
    void SetUp() override
    {
        // The base runs first so that its own setup cannot overwrite the ship's new position.
        WorldTest::SetUp();
        slot(0).x = 250;
        slot(0).y = 0;
    }
};

// The offsets are the toucher's position minus the touched object's, so a positive dy means the
// ship or shot is lower on the screen.
struct Window {
    const char* name;
    std::uint16_t kind;
    SheetId sheet;
    std::int32_t dxLow, dxHigh, dyLow, dyHigh;  // inclusive
};

using Contact = bool (*)(const Window& w, std::int32_t ddx, std::int32_t ddy);

// Each edge of the window touches, at the middle of the other axis, and
// one pixel beyond it does not.
void expectEdgesTouch(const Window& w, Contact contact, const char* aboveTop = "")
{
    SCOPED_TRACE(w.name);
    // Holding the other axis at its middle makes each check depend on one edge alone. For a dy
    // range of -19 to 23 the middle is 2, and for a dx range of -23 to 47 it is 12.
    const std::int32_t midY = (w.dyLow + w.dyHigh) / 2;
    const std::int32_t midX = (w.dxLow + w.dxHigh) / 2;
    EXPECT_TRUE(contact(w, w.dxLow, midY));
    EXPECT_TRUE(contact(w, w.dxHigh, midY));
    EXPECT_FALSE(contact(w, w.dxLow - 1, midY));
    EXPECT_FALSE(contact(w, w.dxHigh + 1, midY));
    EXPECT_TRUE(contact(w, midX, w.dyLow));
    EXPECT_TRUE(contact(w, midX, w.dyHigh));
    EXPECT_FALSE(contact(w, midX, w.dyLow - 1)) << aboveTop;
    EXPECT_FALSE(contact(w, midX, w.dyHigh + 1));
}

// Does the ship at (ship.x - ddx, ...) relative to the object touch it?
bool shipContact(const Window& w, std::int32_t ddx, std::int32_t ddy)
{
    // The function runs eight times for each window, and a contact can kill the ship or advance
    // the weapon, so every call rebuilds the ship and its state.
    objCount = 1;
    placePlayerShip();
    invincible = 0;
    weapon = 0;
    // The object is placed at the ship's position minus the offset, which leaves the ship exactly
    // ddx, ddy away from it.
    const std::int32_t i = add(makeObject(w.kind, slot(0).x - ddx, slot(0).y - ddy, w.sheet));
    resolveCollisions();
    // The remove mark serves for hazards and power-ups alike, since the ship's touch takes both
    // off the table.
    return slot(i).remove;
}

// The lower bounds of -23 and -19 are the same in every row; only the upper bounds change with the
// touched sheet. The boss reaches 47 and 119, the small bullets just 11 and 7.
TEST_F(CollisionsTest, ShipWindowBoundsFollowTheTouchedSheet)
{
    const Window windows[] = {
        {"teki1", Teki1, SheetId::teki1, -23, 23, -19, 23},  {"teki2", Teki2, SheetId::teki2, -23, 23, -19, 23},
        {"teki3", Teki3, SheetId::teki3, -23, 23, -19, 23},  {"power", Power, SheetId::power, -23, 23, -19, 23},
        {"sbos", Sbos, SheetId::sbos, -23, 23, -19, 55},     {"boss", Boss, SheetId::boss, -23, 47, -19, 119},
        {"tam1", TamDown, SheetId::tam1, -23, 11, -19, 7},   {"tam2", TamLeft, SheetId::tam2, -23, 11, -19, 7},
        {"elaser", Elaser, SheetId::elaser, -23, 11, -19, 23},
    };
    for (const Window& w : windows) {
        expectEdgesTouch(w, shipContact);
    }
}

// Does a Tama at ddx, ddy from the enemy touch it?
bool shotContact(const Window& w, std::int32_t ddx, std::int32_t ddy)
{
    objCount = 1;
    GameObject e = makeObject(w.kind, 100, 100, w.sheet);
    // One hit takes 5 to 4, so the enemy survives as itself and the check sees exactly one hit.
    // With 1 hit point it would turn into an explosion instead.
    e.hp = 5;
    const std::int32_t i = add(e);
    add(makeObject(Tama, 100 + ddx, 100 + ddy, SheetId::tama));
    resolveCollisions();
    return slot(i).hp == 4;
}

// Shots have a tighter window than the ship: a shot level with the enemy's top does not touch, and
// the lower bounds end sooner for Sbos (47 against 55) and Boss (99 against 119).
TEST_F(ShotsTest, ShotWindowBoundsFollowTheEnemySheet)
{
    const Window windows[] = {
        {"teki1", Teki1, SheetId::teki1, -23, 23, 1, 23},
        {"teki3", Teki3, SheetId::teki3, -23, 23, 1, 23},
        {"sbos", Sbos, SheetId::sbos, -23, 23, 1, 47},
        {"boss", Boss, SheetId::boss, -23, 47, 1, 99},
    };
    for (const Window& w : windows) {
        // Guards the table itself: the message about level top edges given below makes sense only
        // while the window starts one pixel down.
        ASSERT_EQ(w.dyLow, 1) << w.name;
        expectEdgesTouch(w, shotContact, "level top edges do not touch");
    }
}

// The score follows from the kind's number: Sbos is 5 and gives 10 * 25 = 250, Boss is 7 and gives
// 10 * 49 = 490.
TEST_F(ShotsTest, KillScoresTenTimesTheKindSquaredAndBecomesAnExplosion)
{
    struct Case {
        std::uint16_t kind;
        SheetId sheet;
        std::int32_t score;
    };
    const Case cases[] = {
        {Teki1, SheetId::teki1, 10}, {Teki2, SheetId::teki2, 40}, {Teki3, SheetId::teki3, 90},
        {Sbos, SheetId::sbos, 250},  {Boss, SheetId::boss, 490},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        objCount = 1;
        // A start of 7 shows that the points are added and do not replace the score; a Boss kill
        // ends at 497.
        score = 7;
        GameObject e = makeObject(c.kind, 100, 100, c.sheet);
        e.hp = 1;
        add(e);
        add(makeObject(Tama, 100, 110, SheetId::tama));
        resolveCollisions();
        EXPECT_EQ(score, 7 + c.score);
        // The enemy's slot is reused for the explosion, which keeps its x, so no object is added
        // for a kill.
        EXPECT_EQ(slot(1).kind, Clash);
        EXPECT_EQ(slot(1).image, SheetId::clash1);
        EXPECT_EQ(slot(1).timer, 10);
        EXPECT_FALSE(slot(1).hit) << "a kill shows no flash";
        EXPECT_EQ(slot(1).x, 100);
        EXPECT_TRUE(slot(2).remove);
        EXPECT_EQ(soundFlags, soundKill);
        soundFlags = 0;
    }
}

// A hit adds bit 1 to what is there, while a kill leaves 2 alone. Kill then hit therefore ends at
// 3, but hit then kill loses the earlier bit and ends at 2.
TEST_F(ShotsTest, SoundBitsFollowTheLastEvents)
{
    struct Case {
        const char* name;
        std::uint8_t firstHp, secondHp;  // the shot in the lower slot meets the first enemy
        std::uint8_t wantFlags;
    };
    const Case cases[] = {
        {"kill then hit", 1, 2, 3},
        {"hit then kill", 2, 1, 2},
        {"hit then hit", 3, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        objCount = 1;
        soundFlags = 0;
        // The enemies stand 180 pixels apart, far beyond the 23 a shot can reach to either side,
        // so each shot meets just its own enemy.
        GameObject a = makeObject(Teki1, 20, 100, SheetId::teki1);
        a.hp = c.firstHp;
        GameObject b = makeObject(Teki1, 200, 100, SheetId::teki1);
        b.hp = c.secondHp;
        add(makeObject(Tama, 20, 110, SheetId::tama));
        add(makeObject(Tama, 200, 110, SheetId::tama));
        add(a);
        add(b);
        resolveCollisions();
        EXPECT_EQ(soundFlags, c.wantFlags);
    }
}

// A shot marked for removal by the first enemy is still tested against the second in the same
// pass, so two enemies in one place lose a point each.
TEST_F(ShotsTest, OneShotDamagesEveryEnemyItOverlaps)
{
    GameObject e = makeObject(Teki1, 100, 100, SheetId::teki1);
    e.hp = 2;
    add(e);
    add(e);
    add(makeObject(WayCentre, 100, 110, SheetId::way));
    resolveCollisions();
    EXPECT_EQ(slot(1).hp, 1);
    EXPECT_EQ(slot(2).hp, 1);
    EXPECT_TRUE(slot(1).hit);
    EXPECT_TRUE(slot(3).remove);
}

// Two passes with the same object take 25 down to 23, one point a pass, and the object is not
// marked for removal as a Tama or WayCentre would be.
TEST_F(ShotsTest, LaserAndUltimStayAndHitAgain)
{
    for (const std::uint16_t kind : {Laser, Ultim}) {
        SCOPED_TRACE(kind);
        objCount = 1;
        GameObject e = makeObject(Boss, 100, 100, SheetId::boss);
        e.hp = 25;
        add(e);
        add(makeObject(kind, 100, 110, SheetId::laser));
        resolveCollisions();
        resolveCollisions();
        EXPECT_EQ(slot(1).hp, 23);
        EXPECT_FALSE(slot(2).remove);
    }
}

// The second shot is 12 pixels below the enemy and so inside its window, but the first one has
// already turned the slot into a Clash, which shots do not touch. The 40 points are given once.
TEST_F(ShotsTest, SecondShotPassesTheExplosionBy)
{
    GameObject e = makeObject(Teki2, 100, 100, SheetId::teki2);
    e.hp = 1;
    add(e);
    add(makeObject(Tama, 100, 110, SheetId::tama));
    add(makeObject(Tama, 100, 112, SheetId::tama));
    resolveCollisions();
    EXPECT_EQ(slot(1).kind, Clash);
    EXPECT_TRUE(slot(2).remove);
    EXPECT_FALSE(slot(3).remove);
    EXPECT_EQ(score, 40);
}

// An invulnerable ship takes an enemy off whatever its hit points, here 2, but this counts as no
// kill: neither score nor sound follows.
TEST_F(CollisionsTest, InvulnerableShipRemovesWhatItTouchesUnharmed)
{
    invincible = 5;
    GameObject e = makeObject(Teki1, 144, 348, SheetId::teki1);
    e.hp = 2;
    add(e);
    resolveCollisions();
    EXPECT_EQ(slot(0).kind, My);
    EXPECT_TRUE(slot(1).remove);
    EXPECT_EQ(soundFlags, 0);
    EXPECT_EQ(score, 0);
}

// The weapon runs from 0 to 3, so 3 + 1 goes back to 0. Invulnerability does not stop collecting,
// and in the last case the death resets the weapon after the item has raised it from 1 to 2.
TEST_F(CollisionsTest, PowerUpsAdvanceAndWrapTheWeapon)
{
    struct Case {
        const char* name;
        std::int32_t weaponBefore;
        int items;
        bool alsoHit;
        std::int32_t invincibleBefore;
        std::int32_t want;
    };
    const Case cases[] = {
        {"0 to 1", 0, 1, false, 0, 1},
        {"while invulnerable", 1, 1, false, 120, 2},
        {"3 wraps to 0", 3, 1, false, 0, 0},
        {"two at 2 give 4 and so 0", 2, 2, false, 0, 0},
        {"collected and hit", 1, 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        objCount = 1;
        placePlayerShip();
        soundFlags = 0;
        weapon = c.weaponBefore;
        invincible = c.invincibleBefore;
        for (int k = 0; k < c.items; ++k) {
            add(makeObject(Power, 144, 340, SheetId::power));
        }
        if (c.alsoHit) {
            // The bullet lies 6 right of the ship and 2 below it, well inside the window, so the
            // ship is hit in the pass in which it collects.
            add(makeObject(TamDown, 150, 350, SheetId::tam1));
        }
        resolveCollisions();
        EXPECT_EQ(weapon, c.want);
        EXPECT_TRUE(slot(1).remove);
        EXPECT_EQ(soundFlags, c.alsoHit ? 4 : 0) << "collecting makes no sound";
    }
}

// A wreck leaves both items and bullets on the table, unlike the invulnerable ship, which removes
// what it touches. Its countdown still runs in the same pass, from 30 to 29.
TEST_F(CollisionsTest, TheDyingShipCollectsNothingAndCannotBeHit)
{
    slot(0).kind = Jidead;
    slot(0).timer = 30;
    weapon = 1;
    add(makeObject(Power, 144, 348, SheetId::power));
    add(makeObject(TamDown, 144, 348, SheetId::tam1));
    resolveCollisions();
    EXPECT_EQ(weapon, 1);
    EXPECT_FALSE(slot(1).remove);
    EXPECT_FALSE(slot(2).remove);
    EXPECT_EQ(slot(0).timer, 29);
}

// The second hazard is removed too, so the first contact does not cut the pass short, and the
// death is still counted once. The timer is set to 50 and falls to 49 at once.
TEST_F(CollisionsTest, TwoHazardsInOnePassKillOnce)
{
    invincible = 0;
    weapon = 2;
    add(makeObject(TamDown, 144, 350, SheetId::tam1));
    add(makeObject(Elaser, 140, 340, SheetId::elaser));
    resolveCollisions();
    EXPECT_EQ(slot(0).kind, Jidead);
    EXPECT_EQ(slot(0).image, SheetId::jidead1);
    EXPECT_EQ(slot(0).timer, 49) << "the countdown already runs in the death frame";
    EXPECT_TRUE(slot(0).hit) << "drawn once with the flash";
    EXPECT_EQ(weapon, 0);
    EXPECT_EQ(soundFlags, 4);
    EXPECT_TRUE(slot(1).remove);
    EXPECT_TRUE(slot(2).remove);
    // Dying costs no life yet; it is taken at the respawn.
    EXPECT_EQ(lives, 5);
}

TEST_F(CollisionsTest, ClearHitFlagsClearsEveryLiveSlot)
{
    slot(0).hit = true;
    add(makeObject(Teki1, 0, 0, SheetId::teki1));
    slot(1).hit = true;
    clearHitFlags();
    EXPECT_FALSE(slot(0).hit);
    EXPECT_FALSE(slot(1).hit);
}

// Whole frames: death in frame F with its sound, 48 silent frames even while
// shots destroy enemies, and the respawn in F + 49 with one life less.
TEST_F(CollisionsTest, DeathMutedFramesAndRespawn)
{
    invincible = 0;
    frameNo = 5;  // every frame below starts from a table of its own, so arrivals do not matter
    add(makeObject(TamDown, 144, 342, SheetId::tam1));
    const std::int32_t deathFrame = frameNo;
    replay::WorldFrame f = replay::playWorldFrame();
    EXPECT_STREQ(f.effect, "sini.wav");
    EXPECT_EQ(slot(0).kind, Jidead);
    EXPECT_EQ(slot(0).timer, 49);
    // The timer goes from 48 in the first of these frames to 1 in the last, which is exactly the
    // range in which effects are muted.
    for (std::int32_t k = 1; k < 49; ++k) {
        SCOPED_TRACE(k);
        // A doomed Teki2 under a shot in every dying frame: a kill, unheard.
        objCount = 1;
        // The count is cut by hand, which does not touch shotsAlive, so it has to be reset along
        // with it.
        shotsAlive = 0;
        test::addStruckTeki2(1);
        f = replay::playWorldFrame();
        EXPECT_EQ(f.effect, nullptr);
        EXPECT_EQ(slot(1).kind, Clash);
        EXPECT_EQ(slot(0).kind, Jidead);
        EXPECT_EQ(lives, 5);
    }
    EXPECT_EQ(frameNo, deathFrame + 49);
    objCount = 1;
    GameObject e = makeObject(Teki2, 100, 100, SheetId::teki2);
    e.hp = 1;
    // The sine of pi times the amplitude rounds to 0, so the enemy does not sway away from the
    // shot.
    e.phase = 3.14159265358979323846L;
    add(e);
    // The shot climbs 16 to 110 before contacts are resolved, 10 below the enemy's 100 and inside
    // the window. At 126 it would still be outside.
    add(makeObject(Tama, 100, 126, SheetId::tama));
    f = replay::playWorldFrame();
    EXPECT_EQ(slot(0).kind, My);
    EXPECT_EQ(slot(0).image, SheetId::my);
    EXPECT_EQ(lives, 4);
    EXPECT_EQ(invincible, 119) << "120 at the respawn, counted down at the frame's end";
    EXPECT_STREQ(f.effect, "au.wav") << "effects sound again from the respawn frame";
    // The next frame's clamp brings the wreck's position back into the field.
    const std::int32_t x = slot(0).x;
    replay::playWorldFrame();
    EXPECT_EQ(slot(0).y, 351);
    EXPECT_EQ(slot(0).x, x);
}

// A timer of 1 runs out in this frame. With no life left the game ends, and lives stays at 0
// instead of going negative.
TEST_F(CollisionsTest, RespawnAtZeroLivesEndsTheGameThatFrame)
{
    lives = 0;
    slot(0).kind = Jidead;
    slot(0).timer = 1;
    const replay::WorldFrame f = replay::playWorldFrame();
    EXPECT_TRUE(f.gameOver);
    EXPECT_EQ(lives, 0);
}

}  // namespace
}  // namespace zekra::test
