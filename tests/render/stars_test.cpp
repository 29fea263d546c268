// The star field: placement, the fall with its wrap, the star off the
// right edge, the erase of the previous star frame, and the stars the
// score line's cells cover.

#include <QFontMetrics>

#include "platform/runtime/random.h"
#include "render/stars.h"
#include "render_fixture.h"

namespace zekra::test {
namespace {

class StarsTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        randSeed = 4242;
        initStars();
    }

    // Aqua pixels in window rows fromRow to toRow - 1 (the score text and
    // the ship hold aqua too).
    int aquaPixels(int fromRow = 0, int toRow = kClientHeight) const
    {
        int n = 0;
        for (int r = fromRow; r < toRow; ++r) {
            for (int c = 0; c < kClientWidth; ++c) {
                n += window.surface.pixel(c, r) == aqua ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(StarsTest, PlacedInEvenColumnsAtRandomRowsTwoDrawsEach)
{
    randSeed = 99;
    initStars();
    randSeed = 99;
    for (int k = 0; k < kStarCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_EQ(stars[i].x, 2 * k);
        EXPECT_EQ(starsPrev[i].x, 2 * k);
        // The draw for the star comes before the one for its previous place.
        ASSERT_EQ(stars[i].y, randomInt(420)) << k;
        ASSERT_EQ(starsPrev[i].y, randomInt(420)) << k;
        EXPECT_GE(stars[i].y, 0);
        EXPECT_LT(stars[i].y, 420);
    }
    EXPECT_EQ(stars[160].x, 320);
}

struct FallCase {
    std::int32_t start;
    std::int32_t afterOne;
    std::int32_t afterTwo;
};

class StarFallTest : public StarsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(StarFallTest, EightRowsThenTopPast420)
{
    const FallCase& c = GetParam();
    stars[5].y = c.start;
    drawStars();
    EXPECT_EQ(window.surface.pixel(10, c.start), c.start < kClientHeight ? aqua : black);
    EXPECT_EQ(starsPrev[5].y, c.start);
    EXPECT_EQ(stars[5].y, c.afterOne);
    drawStars();
    EXPECT_EQ(stars[5].y, c.afterTwo);
    if (c.afterOne < kClientHeight) {
        EXPECT_EQ(window.surface.pixel(10, c.afterOne), aqua);
    }
    EXPECT_EQ(window.surface.pixel(10, c.start), black) << "the old dot is erased";
}

INSTANTIATE_TEST_SUITE_P(Each, StarFallTest,
                         ::testing::Values(FallCase{0, 8, 16}, FallCase{408, 416, 0}, FallCase{416, 0, 8},
                                           // 420 is not past 420: one frame below the window first.
                                           FallCase{412, 420, 0}),
                         [](const auto& test) { return "from" + std::to_string(test.param.start); });

TEST_F(StarsTest, TheStarInColumn320NeverShows)
{
    for (auto& star : stars) {
        star.y = 200;
    }
    drawStars();
    EXPECT_EQ(aquaPixels(), 160);
    EXPECT_EQ(stars[160].y, 208) << "it moves like the others";
    EXPECT_EQ(window.surface.pixel(318, 200), aqua);
}

TEST_F(StarsTest, DotsStayUntilTheNextStarFrameBlackensThem)
{
    for (int k = 0; k < kStarCount; ++k) {
        stars[static_cast<std::size_t>(k)].y = 60 + k;
    }
    drawStars();
    const auto drawn = starsPrev;

    // Play frames without the star field: nothing moves, the dots stay
    // where no object covers them.
    add(SheetId::my, 144, 348);
    for (frameNo = 2; frameNo < 6; ++frameNo) {
        composeFrame();
        presentFrame();
    }
    EXPECT_EQ(starsPrev, drawn);
    EXPECT_EQ(aquaPixels(60, 230), 160);

    drawStars();
    for (int k = 0; k < 160; ++k) {
        const StarPoint& old = drawn[static_cast<std::size_t>(k)];
        ASSERT_EQ(window.surface.pixel(old.x, old.y), black) << k;
        const StarPoint& now = starsPrev[static_cast<std::size_t>(k)];
        ASSERT_EQ(now.y, old.y + 8);
        ASSERT_EQ(window.surface.pixel(now.x, now.y), aqua) << k;
    }
}

struct BandCase {
    int row;
    bool visible;
};

void PrintTo(const BandCase& c, std::ostream* out)
{
    *out << "row " << c.row << (c.visible ? " shown" : " covered");
}

class StarsUnderTheScoreLine : public StarsTest, public ::testing::WithParamInterface<BandCase> {};

// The score text's cells are 27 rows high, rows 5 to 31: a star on a row
// of the band outside them stays in view after the frame.
TEST_P(StarsUnderTheScoreLine, OnlyOutsideTheTextCells)
{
    const BandCase& c = GetParam();
    const QString text = QStringLiteral("Score :0");
    const int right = 10 + QFontMetrics(window.font()).horizontalAdvance(text);
    ASSERT_LT(right, 250) << "fixture: the text reaches the lives text";
    Canvas reference = window;
    reference.surface = Surface(kClientWidth, kClientHeight);
    reference.textOut(10, 5, text);
    reference.textOut(250, 5, QStringLiteral("P:5"));

    for (auto& star : stars) {
        star.y = 200;
    }
    std::vector<int> under;
    for (int k = 5; 2 * k < right; ++k) {
        stars[static_cast<std::size_t>(k)].y = c.row;
        under.push_back(2 * k);
    }
    add(SheetId::my, 144, 348);
    composeFrame();
    drawStars();
    presentFrame();
    for (const int x : under) {
        if (c.visible) {
            ASSERT_EQ(window.surface.pixel(x, c.row), aqua) << x;
        } else {
            ASSERT_EQ(window.surface.pixel(x, c.row), reference.surface.pixel(x, c.row)) << x;
        }
    }
    if (!c.visible) {
        int covered = 0;  // where the cell is black, the star is gone
        for (const int x : under) {
            covered += reference.surface.pixel(x, c.row) == black ? 1 : 0;
        }
        EXPECT_GT(covered, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Each, StarsUnderTheScoreLine,
                         ::testing::Values(BandCase{4, true}, BandCase{5, false}, BandCase{31, false},
                                           BandCase{32, true}, BandCase{33, true}, BandCase{34, true}),
                         [](const ::testing::TestParamInfo<BandCase>& test) {
                             return "Row" + std::to_string(test.param.row) + (test.param.visible ? "Shown" : "Covered");
                         });

}  // namespace
}  // namespace zekra::test
