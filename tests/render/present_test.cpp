// Presentation on the window: the first frame's full erase, the erase of
// last frame's rectangles, the copies 35 rows down, the score line, the
// saved rectangles and the ready banner.

#include <QFontMetrics>
#include <QRegion>

#include "platform/raster/damage.h"
#include "render_fixture.h"

namespace zekra::test {
namespace {

// Places a few objects, runs whole frames and reads the window's pixels back. The checks compare
// them with the back buffer 35 rows higher, with a reference surface carrying the score line, or
// with plain colours; grey marks what a frame must leave alone. Objects, score, lives, frame
// number and saved rectangles are globals shared with the renderer, so the frames within a test
// build on each other: each one erases what the one before it saved.
constexpr Colour kGrey = 0x404040;

class PresentTest : public RenderTest {
protected:
    void frame()
    {
        composeFrame();
        presentFrame();
    }

    // The score band as it should read: the two texts on black.
    Surface expectedBand(const QString& scoreText, const QString& livesText)
    {
        // Copying the window's canvas takes over its font and text settings; the new surface then
        // keeps the reference text off the window under test.
        Canvas reference = window;
        reference.surface = Surface(kClientWidth, kClientHeight);
        reference.textOut(10, 5, scoreText);
        reference.textOut(250, 5, livesText);
        return reference.surface;
    }

    // Compares window and reference over a rectangle.
    void expectSame(const Surface& reference, int x, int y, int w, int h)
    {
        // A failing ASSERT leaves only this helper, not the test that called it, so the test goes
        // on to its next check.
        for (int r = y; r < y + h; ++r) {
            for (int c = x; c < x + w; ++c) {
                ASSERT_EQ(window.surface.pixel(c, r), reference.pixel(c, r)) << c << "," << r;
            }
        }
    }

    // Takes buffer coordinates: a ship at row 348 is looked for at window row 383. The rectangle
    // must lie inside both surfaces, with nothing drawn over it on the window.
    void expectCopied(int x, int y, int w, int h)
    {
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < w; ++c) {
                ASSERT_EQ(window.surface.pixel(x + c, y + r + 35), buffer.pixel(x + c, y + r)) << c << "," << r;
            }
        }
    }
};

bool inside(int c, int r, int x, int y, int w, int h)
{
    return c >= x && c < x + w && r >= y && r < y + h;
}

TEST_F(PresentTest, FirstFrameErasesThePlayfieldButNotTheBottomRows)
{
    window.surface.fill(kGrey);
    frameNo = 1;
    // A stale list from the last game is ignored.
    dirtyRects.rects[0] = {0, 402, 60, 10};
    // The stale rectangle covers rows 402 to 411, inside the rows expected to stay grey, so
    // erasing it would show as black there.
    dirtyRects.count = 1;
    add(SheetId::my, 144, 348);
    frame();
    for (int r = 0; r < kClientHeight; ++r) {
        for (int c = 0; c < kClientWidth; ++c) {
            // The ship's copy spans window rows 383 to 414 and so crosses row 400. It is left out
            // here and compared with the buffer after the loop.
            if (inside(c, r, 144, 383, 32, 32)) {
                continue;
            }
            const Colour p = window.surface.pixel(c, r);
            if (r >= 400) {
                ASSERT_EQ(p, kGrey) << c << "," << r;
            } else if (r >= 35) {
                ASSERT_EQ(p, black) << c << "," << r;
            } else {
                // The band may hold only background and text colour: grey left over from the fill
                // or a blended letter edge fails.
                ASSERT_TRUE(p == black || p == aqua) << c << "," << r;
            }
        }
    }
    expectCopied(144, 348, 32, 32);
}

TEST_F(PresentTest, SavesEachRectangleInWindowCoordinatesWithFullSize)
{
    add(SheetId::my, 144, 348);
    add(SheetId::boss, -20, -50);
    add(SheetId::laser, 7, 9);
    frame();
    ASSERT_EQ(dirtyRects.count, 3);
    // Only y is shifted, by 35: -50 becomes -15 and 9 becomes 44. The boss keeps its negative
    // corner and its full 64 by 128, although part of it lies outside the window.
    const DirtyRect expected[] = {{144, 383, 32, 32}, {-20, -15, 64, 128}, {7, 44, 4, 16}};
    for (int i = 0; i < 3; ++i) {
        const DirtyRect& got = dirtyRects.rects[static_cast<std::size_t>(i)];
        EXPECT_EQ(got.x, expected[i].x) << i;
        EXPECT_EQ(got.y, expected[i].y) << i;
        EXPECT_EQ(got.width, expected[i].width) << i;
        EXPECT_EQ(got.height, expected[i].height) << i;
    }
}

TEST_F(PresentTest, ObjectRemovedThisFrameLeavesBlack)
{
    add(SheetId::my, 144, 348);
    add(SheetId::teki1, 100, 100);
    frame();
    expectCopied(100, 100, 32, 32);
    // Makes sure the object left colour on the window; otherwise the black found after its removal
    // would prove nothing.
    int coloured = 0;
    for (int r = 135; r < 167; ++r) {
        for (int c = 100; c < 132; ++c) {
            coloured += window.surface.pixel(c, r) != black ? 1 : 0;
        }
    }
    ASSERT_GT(coloured, 0);

    // Lowering the count drops the object in slot 1. The frame number is not 1, because the first
    // frame's full erase would hide a rectangle that was missed.
    objCount = 1;
    frameNo = 3;
    frame();
    for (int r = 135; r < 167; ++r) {
        for (int c = 100; c < 132; ++c) {
            ASSERT_EQ(window.surface.pixel(c, r), black) << c << "," << r;
        }
    }
    EXPECT_EQ(dirtyRects.count, 1);
}

TEST_F(PresentTest, ObjectAboveTheFieldLeavesTheScoreLineWhole)
{
    const QString scoreText = QStringLiteral("Score :0");
    // The text starts at column 10 and has to end before column 150, where the first of the two
    // objects is checked.
    ASSERT_LT(10 + QFontMetrics(window.font()).horizontalAdvance(scoreText), 150) << "fixture: text reaches the object";
    window.surface.fill(kGrey);
    add(SheetId::my, 144, 348);
    add(SheetId::teki1, 150, -10);  // clear of the text
    add(SheetId::teki1, 20, -10);   // under the score text's cells
    frame();
    // At y = -10 the object would cover window rows 25 to 56. The ten rows inside the band stay
    // grey: they are neither copied to nor cleared.
    for (int r = 25; r < 35; ++r) {
        for (int c = 150; c < 182; ++c) {
            ASSERT_EQ(window.surface.pixel(c, r), kGrey) << c << "," << r;
        }
    }
    // The 22 visible rows come from buffer rows 0 to 21.
    for (int r = 35; r < 57; ++r) {
        for (int c = 150; c < 182; ++c) {
            ASSERT_EQ(window.surface.pixel(c, r), buffer.pixel(c, r - 35)) << c << "," << r;
        }
    }

    // Next frame both have moved down: their old rectangles, erased in
    // full, reach into the band; the text written afterwards is whole.
    window.surface.fill(black);
    // The band is set up by hand as black with both texts, so the coming frame starts from a whole
    // score line and any damage comes from erasing the old rectangles.
    window.textOut(10, 5, scoreText);
    window.textOut(250, 5, QStringLiteral("P:5"));
    objects[1].y = 60;
    objects[2].y = 60;
    frameNo = 3;
    frame();
    const Surface band = expectedBand(scoreText, QStringLiteral("P:5"));
    expectSame(band, 0, 0, kClientWidth, 35);
    for (int r = 25; r < 35; ++r) {
        // Column 160 lies in the old rectangle of the object beside the text, where nothing is
        // written again.
        EXPECT_EQ(window.surface.pixel(160, r), black) << "row " << r;
    }
}

struct ScoreLineCase {
    const char* name;
    std::int32_t score;
    std::int32_t lives;
    const char* scoreText;
    const char* livesText;
};

class ScoreLineTest : public PresentTest, public ::testing::WithParamInterface<ScoreLineCase> {};

// The whole band is compared, 35 rows at full width, so stray pixels beside the texts fail as well
// as wrong digits.
TEST_P(ScoreLineTest, ScoreAndLivesInPlace)
{
    const ScoreLineCase& c = GetParam();
    score = c.score;
    lives = c.lives;
    frameNo = 1;
    add(SheetId::my, 144, 348);
    frame();
    expectSame(expectedBand(QString::fromLatin1(c.scoreText), QString::fromLatin1(c.livesText)), 0, 0, kClientWidth, 35);
}

// The name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Each, ScoreLineTest,
                         ::testing::Values(ScoreLineCase{"start", 0, 5, "Score :0", "P:5"},
                                           ScoreLineCase{"long", 1234560, 3, "Score :1234560", "P:3"},
                                           // The frame that loses the last life.
                                           ScoreLineCase{"lost", 90, -1, "Score :90", "P:-1"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PresentTest, ReadyBannerByInvincible)
{
    add(SheetId::my, 144, 348);
    // The boss lands on window rows 85 to 177 and beyond, columns 100 to 163, and so crosses the
    // banner at rows 100 to 149, columns 85 to 234.
    add(SheetId::boss, 100, 50);  // under the banner's rectangle
    const Surface& ready = picture(PictureId::ready);

    // At 11 the banner is still shown and covers the boss.
    invincible = 11;
    frame();
    for (int r = 0; r < 50; ++r) {
        for (int c = 0; c < 150; ++c) {
            ASSERT_EQ(window.surface.pixel(85 + c, 100 + r), ready.pixel(c, r)) << c << "," << r;
        }
    }

    // 10 is the one value that blackens the banner's rectangle, even where the boss lies under it.
    invincible = 10;
    frame();
    for (int r = 100; r < 150; ++r) {
        for (int c = 85; c < 235; ++c) {
            ASSERT_EQ(window.surface.pixel(c, r), black) << c << "," << r;
        }
    }

    // From 9 on the rectangle is left alone, so the boss shows whole again.
    invincible = 9;
    frame();
    expectCopied(100, 50, 64, 128);
}

// The score line and the banner are drawn again only where something
// changed them: a frame that touches neither does not redraw them, and
// whoever draws over them (an object's rectangle, anyone else on the
// window) has them whole again after the next frame.
TEST_F(PresentTest, ScoreLineAndBannerAreDrawnAgainOnlyWhereChanged)
{
    const Surface band = expectedBand(QStringLiteral("Score :4560"), QStringLiteral("P:3"));
    const Surface& ready = picture(PictureId::ready);
    const auto expectWhole = [&](const char* when) {
        SCOPED_TRACE(when);
        expectSame(band, 0, 0, 320, 35);
        for (int r = 0; r < 50; ++r) {
            for (int c = 0; c < 150; ++c) {
                ASSERT_EQ(window.surface.pixel(85 + c, 100 + r), ready.pixel(c, r)) << c << "," << r;
            }
        }
    };
    score = 4560;
    lives = 3;
    invincible = 60;
    // The reference points into the object table, so moving the ship through it changes what the
    // next frame draws.
    GameObject& ship = add(SheetId::my, 144, 300);
    frame();
    expectWhole("first");

    Damage damage;
    damage.setSize(kClientWidth, kClientHeight);
    // Attached after the first frame, so that only the second frame's drawing is recorded. The
    // ship moves within window rows 335 to 366, far from both the band and the banner.
    window.surface.setDamage(&damage);
    ship.x = 150;
    frame();
    const QRegion drawn = damage.take();
    EXPECT_FALSE(drawn.intersects(QRect(0, 0, 320, 35))) << "the score line is drawn again";
    EXPECT_FALSE(drawn.intersects(QRect(85, 100, 150, 50))) << "the banner is drawn again";
    // The damage object is local while the window belongs to the fixture and outlives it, so the
    // pointer is taken back. The checks above are EXPECTs, so this line is reached even when they
    // fail.
    window.surface.setDamage(nullptr);

    struct Step {
        const char* name;
        int x;
        int y;
        bool othersDraw;
    };
    // Row 90 puts the ship on window rows 125 to 156, across the banner; row -20 puts it on rows
    // 15 to 46, across the band's lower edge. Each move away then erases a rectangle that cuts
    // into one of them.
    const Step steps[] = {{"over the banner", 100, 90, false},  {"away from it", 144, 300, false},
                          {"into the score band", 20, -20, false}, {"away from it", 144, 300, false},
                          {"drawn over by others", 144, 300, true}, {"still", 144, 300, false}};
    for (const Step& step : steps) {
        ship.x = step.x;
        ship.y = step.y;
        if (step.othersDraw) {
            // Blackens columns 20 to 219 of rows 10 to 139, cutting into both the score text and
            // the banner while the ship stays still.
            fillRect(window.surface, 20, 10, 200, 130, RasterOp::blackness);
        }
        frame();
        expectWhole(step.name);
    }
}

}  // namespace
}  // namespace zekra::test
