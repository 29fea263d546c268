// The play-frame driver: the steps its callers supply are called in the
// frame's order, each seeing the world as that point of the frame leaves it.

#include "world/play_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/unit/world_fixture.h"
#include "world/world_state.h"

namespace zekra {
namespace {

using test::add;
using test::slot;

// What each step saw of the world.
struct Seen {
    std::string step;
    std::int32_t frameNo;
    bool anyHit;         // a hit flag set by this frame's collisions
    std::int32_t itemY;  // the falling power-up's height, -1 when gone
};

struct Noted : PlayFrameSteps {
    std::vector<Seen> seen;
    void note(const char* step)
    {
        const bool anyHit =
            std::any_of(objects.begin(), objects.begin() + objCount, [](const GameObject& o) { return o.hit; });
        const auto item = std::find_if(objects.begin(), objects.begin() + objCount,
                                       [](const GameObject& o) { return o.kind == Power; });
        seen.push_back({step, frameNo, anyHit, item != objects.begin() + objCount ? item->y : -1});
    }
    void draw() override { note("draw"); }
    void sound() override { note("sound"); }
    void gameLost() override { note("gameLost"); }
    void frameEnded() override { note("frameEnded"); }
};

class PlayFrame : public test::WorldTest {
protected:
    // An enemy that a shot strikes in this frame and that survives it, with
    // its hit flag set, and a power-up falling far from everything.
    void SetUp() override
    {
        WorldTest::SetUp();
        invincible = 100;
        test::addStruckTeki2(5);
        add(makeObject(Power, 20, 40, SheetId::power));
    }
};

TEST_F(PlayFrame, StepsRunInTheFramesOrderOnTheWorldAsItStandsThere)
{
    struct Case {
        std::int32_t lives;
        std::vector<std::string> steps;
    };
    for (const Case& c :
         {Case{5, {"draw", "sound", "frameEnded"}}, Case{-1, {"draw", "sound", "gameLost", "frameEnded"}}}) {
        SCOPED_TRACE(c.lives);
        SetUp();
        lives = c.lives;
        const std::int32_t frame = frameNo;
        Noted steps;
        EXPECT_EQ(runPlayFrame(steps), c.lives < 0);
        std::vector<std::string> order;
        for (const Seen& s : steps.seen) {
            order.push_back(s.step);
            SCOPED_TRACE(s.step);
            // The end-of-frame counters come after every step but the last.
            EXPECT_EQ(s.frameNo, s.step == "frameEnded" ? frame + 1 : frame);
            // The hit flags are drawn and sounded, then cleared before the
            // game-over check.
            EXPECT_EQ(s.anyHit, s.step == "draw" || s.step == "sound");
        }
        EXPECT_EQ(order, c.steps);
        ASSERT_FALSE(steps.seen.empty());
        EXPECT_EQ(steps.seen.front().itemY, 42) << "the world moved before it is drawn";
    }
}

}  // namespace
}  // namespace zekra
