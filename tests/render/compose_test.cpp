// Composition in the back buffer: masked drawing, XOR only, the hit flash,
// objects partly outside, the struck ship, the rows it never clears, and
// the clearing of only what the last composition drew.

#include <QImage>
#include <vector>

#include "render_fixture.h"

namespace zekra::test {
namespace {

class ComposeTest : public RenderTest {
protected:
    // The buffer after composing only the slots below `count`.
    QImage composedWith(int count)
    {
        const int all = objCount;
        objCount = count;
        composeFrame();
        objCount = all;
        return buffer.image().copy();
    }

    static Colour at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }
};

// What a masked sprite leaves over `under`: the hole cut one pixel left of
// the shape, the sprite XORed in; the last column only gets the XOR.
Colour maskedResult(SheetId id, int c, int r, Colour under)
{
    const Colour sprite = spritePixel(id, c, r);
    const bool lastColumn = c == drawnWidth(id) - 1;
    const bool hole = !lastColumn && maskPixel(id, c + 1, r) == black;
    return (hole ? black : under) ^ sprite;
}

TEST_F(ComposeTest, MaskedSpriteHidesWhatLiesUnderItsShape)
{
    add(SheetId::teki1, 40, 40);
    add(SheetId::teki3, 50, 46);
    const QImage under = composedWith(1);
    composeFrame();

    int shiftedHoles = 0;
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            const Colour below = at(under, 50 + c, 46 + r);
            ASSERT_EQ(buffer.pixel(50 + c, 46 + r), maskedResult(SheetId::teki3, c, r, below)) << c << "," << r;
            // Left of the shape's edge the hole shows black over the craft below.
            if (below != black && spritePixel(SheetId::teki3, c, r) == black && buffer.pixel(50 + c, 46 + r) == black) {
                ++shiftedHoles;
            }
        }
    }
    EXPECT_GT(shiftedHoles, 0) << "the hole should sit one pixel left of the shape";
    // Around the upper sprite the lower one is untouched.
    EXPECT_EQ(buffer.pixel(45, 50), at(under, 45, 50));
}

TEST_F(ComposeTest, AllBlackMaskCoversAllButTheLastColumn)
{
    add(SheetId::teki1, 0, 0);
    add(SheetId::power, 0, 0);
    const QImage under = composedWith(1);
    composeFrame();
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 31; ++c) {
            ASSERT_EQ(buffer.pixel(c, r), spritePixel(SheetId::power, c, r)) << c << "," << r;
        }
        ASSERT_EQ(buffer.pixel(31, r), at(under, 31, r) ^ spritePixel(SheetId::power, 31, r)) << "row " << r;
    }
}

TEST_F(ComposeTest, XorOnlyMixesOverlapsRedOverAquaGivesWhite)
{
    settings.fullSprites = false;
    add(SheetId::tama, 100, 100);
    add(SheetId::tama2, 100, 100);
    composeFrame();
    int redOverAqua = 0;
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            const Colour a = spritePixel(SheetId::tama, c, r);
            const Colour b = spritePixel(SheetId::tama2, c, r);
            ASSERT_EQ(buffer.pixel(100 + c, 100 + r), a ^ b);
            if (a == 0xFF0000 && b == 0x00FFFF) {
                ++redOverAqua;
                ASSERT_EQ(buffer.pixel(100 + c, 100 + r), white);
            }
        }
    }
    EXPECT_GT(redOverAqua, 0);

    // The order does not matter, and an all-black mask hides nothing.
    const QImage forward = buffer.image().copy();
    std::swap(objects[0], objects[1]);
    composeFrame();
    EXPECT_EQ(buffer.image(), forward);

    objCount = 0;
    add(SheetId::teki1, 10, 10);
    add(SheetId::clash1, 10, 10);
    composeFrame();
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            ASSERT_EQ(buffer.pixel(10 + c, 10 + r), spritePixel(SheetId::teki1, c, r) ^ spritePixel(SheetId::clash1, c, r));
        }
    }
}

TEST_F(ComposeTest, HitFlashIsAWhiteSilhouetteOnePixelLeftInBothSettings)
{
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "masked" : "xor only");
        settings.fullSprites = full;
        objCount = 0;
        add(SheetId::ultim1, 100, 100);
        // The pellet's last column lies over the ring's left side.
        add(SheetId::tam1, 87, 108, true);
        const QImage under = composedWith(1);
        composeFrame();

        int lastColumnColoured = 0;
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c) {
                const Colour below = at(under, 87 + c, 108 + r);
                Colour expected = below;
                if (c < 15 && maskPixel(SheetId::tam1, c + 1, r) == black) {
                    expected = white;
                }
                ASSERT_EQ(buffer.pixel(87 + c, 108 + r), expected) << c << "," << r;
                if (c == 15 && below != black) {
                    ++lastColumnColoured;
                }
            }
        }
        EXPECT_GT(lastColumnColoured, 0) << "fixture: the ring should lie under the last column";
    }
}

TEST_F(ComposeTest, StruckShipIsAWhiteBlockThirtyOneWide)
{
    add(SheetId::jidead1, 144, 348, true);
    composeFrame();
    for (int r = 340; r < 390; ++r) {
        for (int c = 136; c < 184; ++c) {
            const bool inBlock = c >= 144 && c < 175 && r >= 348 && r < 380;
            ASSERT_EQ(buffer.pixel(c, r), inBlock ? white : black) << c << "," << r;
        }
    }
}

TEST_F(ComposeTest, ObjectPartlyOutsideIsDrawnOnlyWhereItOverlaps)
{
    // Entering above the top and leaving at the right edge at once.
    add(SheetId::clash1, 300, -10);
    // Leaving at the left and past the bottom of the buffer.
    add(SheetId::boss, -20, 390);
    composeFrame();
    for (int r = 0; r < 22; ++r) {
        for (int c = 0; c < 20; ++c) {
            ASSERT_EQ(buffer.pixel(300 + c, r), spritePixel(SheetId::clash1, c, r + 10)) << c << "," << r;
        }
        // Nothing wraps into the next row's start.
        for (int c = 0; c < 32; ++c) {
            ASSERT_EQ(buffer.pixel(c, r), black) << c << "," << r;
        }
    }
    for (int r = 390; r < 420; ++r) {
        for (int c = 0; c < 44; ++c) {
            ASSERT_EQ(buffer.pixel(c, r), maskedResult(SheetId::boss, c + 20, r - 390, black)) << c << "," << r;
        }
    }
}

TEST_F(ComposeTest, ClearsThePlayfieldButNotTheRowsBelowIt)
{
    buffer.fill(0x404040);
    add(SheetId::my, 144, 348);
    composeFrame();
    EXPECT_EQ(buffer.pixel(0, 0), black);
    EXPECT_EQ(buffer.pixel(319, 399), black);
    EXPECT_EQ(buffer.pixel(0, 400), 0x404040U);
    EXPECT_EQ(buffer.pixel(319, 419), 0x404040U);
    // Only the ship: it shows exactly as drawn on black.
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            ASSERT_EQ(buffer.pixel(144 + c, 348 + r), maskedResult(SheetId::my, c, r, black));
        }
    }
}

// Frames of moving, appearing and vanishing objects: clearing only what the
// last composition drew leaves the buffer exactly as a whole clear would,
// rows 400 to 419 included; drawing by anyone else (the title, the
// game-over picture) makes the next composition clear the whole playfield.
TEST_F(ComposeTest, ClearingWhatWasDrawnEqualsAWholeClear)
{
    struct Step {
        int count;
        int dx;
        int dy;
        bool fullSprites;
    };
    const Step steps[] = {{6, 0, 0, true},   {6, 8, 16, true},  {3, -5, 30, true}, {6, 40, -90, false},
                          {1, 0, 0, true},   {6, 13, 7, false}, {0, 0, 0, true},   {6, -300, 500, true},
                          {6, 311, -480, true}};
    const SheetId sheets[] = {SheetId::boss, SheetId::clash1, SheetId::laser, SheetId::sbos, SheetId::power, SheetId::my};
    for (int i = 0; i < 6; ++i) {
        add(sheets[i], 20 + 45 * i, 300 + 20 * i, i == 2);  // the last ones reach rows 400 to 419
    }
    buffer.fill(0x404040);
    composeFrame();
    int n = 0;
    for (const Step& step : steps) {
        for (int i = 0; i < 6; ++i) {
            objects[static_cast<std::size_t>(i)].x += step.dx + i;
            objects[static_cast<std::size_t>(i)].y += step.dy - i;
        }
        objCount = step.count;
        settings.fullSprites = step.fullSprites;
        composeFrame();
        const QImage drawnOnWhatWasDrawn = buffer.image().copy();
        // Redrawing a pixel as it is changes nothing but tells composition
        // that someone else drew: it clears the whole playfield.
        buffer.setPixel(0, 419, buffer.pixel(0, 419));
        composeFrame();
        // Rows 400 to 419 are never cleared, so the second composition has
        // drawn into them once more: only the playfield compares.
        ASSERT_EQ(drawnOnWhatWasDrawn.copy(0, 0, 320, 400), buffer.image().copy(0, 0, 320, 400)) << "step " << n;
        ++n;
    }

    // An object that reached below row 399 and moved away: what it drew
    // there stays, as under a whole clear.
    objCount = 1;
    objects[0] = GameObject{};
    objects[0].image = SheetId::power;
    objects[0].x = 100;
    objects[0].y = 395;
    composeFrame();
    composeFrame();  // now clearing only what the last one drew
    const QImage below = buffer.image().copy(100, 400, 32, 20);
    objects[0].y = 100;
    composeFrame();
    EXPECT_EQ(buffer.image().copy(100, 400, 32, 20), below);
    int coloured = 0;
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 32; ++c) {
            coloured += (below.pixel(c, r) & 0xFFFFFFu) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 0) << "fixture: the capsule draws below row 399";

    buffer.fill(white);  // a title frame's picture
    objCount = 1;
    composeFrame();
    for (int r = 0; r < 400; r += 7) {
        for (int c = 0; c < 320; c += 3) {
            const GameObject& o = objects[0];
            if (c < o.x || c >= o.x + 64 || r < o.y || r >= o.y + 128) {
                ASSERT_EQ(buffer.pixel(c, r), black) << c << "," << r;
            }
        }
    }
}

// Objects that start below row 399 (a dying ship sinking, a capsule
// leaving at the bottom): rows 400 to 419 keep what was last drawn there,
// frame after frame, exactly as when every composition clears the whole
// playfield (which never reaches those rows).
TEST_F(ComposeTest, ObjectsBelowThePlayfieldLeaveTheRowsUnderItAsDrawn)
{
    struct Place {
        int x;
        int y;
    };
    // One object's places, frame by frame: above row 400, across it, wholly
    // below it, and away.
    const Place path[] = {{100, 390}, {100, 405}, {104, 412}, {60, 401}, {100, 100}, {30, 418}, {30, 200}};
    const auto run = [&](bool wholeClears) {
        buffer.fill(0x404040);
        objCount = 1;
        objects[0] = GameObject{};
        objects[0].image = SheetId::power;
        std::vector<QImage> frames;
        for (const Place& place : path) {
            objects[0].x = place.x;
            objects[0].y = place.y;
            if (wholeClears) {
                // Someone else drew: the next composition clears the whole playfield.
                buffer.setPixel(0, 0, buffer.pixel(0, 0));
            }
            composeFrame();
            frames.push_back(buffer.image().copy());
        }
        return frames;
    };
    const std::vector<QImage> whole = run(true);
    const std::vector<QImage> partial = run(false);
    // The first frame draws the capsule over the grey of rows 400 to 419.
    for (int r = 400; r < 420; ++r) {
        for (int c = 0; c < 32; ++c) {
            ASSERT_EQ(at(partial[0], 100 + c, r), maskedResult(SheetId::power, c, r - 390, 0x404040)) << c << "," << r;
        }
    }
    for (std::size_t i = 0; i < whole.size(); ++i) {
        for (int r = 400; r < 420; ++r) {
            for (int c = 0; c < 320; ++c) {
                ASSERT_EQ(at(partial[i], c, r), at(whole[i], c, r)) << "frame " << i << " at " << c << "," << r;
            }
        }
    }
    // Fixture: the rows keep more than the grey they started with.
    int drawn = 0;
    for (int r = 400; r < 405; ++r) {
        for (int c = 100; c < 132; ++c) {
            drawn += at(whole.back(), c, r) != 0x404040U ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 0);
}

}  // namespace
}  // namespace zekra::test
