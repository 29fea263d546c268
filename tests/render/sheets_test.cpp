// Every built-in picture: its size, the black background of the sprite
// half, the mask rule (or an all-black mask), the black margins the waves
// rely on, and what prepareSheets leaves in the back buffer.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "render/render_target.h"
#include "render/sprite_sheets.h"

namespace zekra {
namespace {

// Checks the built-in pictures by reading their pixels and comparing them with fixed expectations.
// The sheet tests run once per row of kSheets, and each treats a sheet as two equal halves, sprite
// on the left and mask on the right. The tests for the larger pictures assert the size first and
// then scan margins and colours through the small helpers below. The last test is the one that
// writes to the shared back buffer, so it sets the buffer's size and contents itself before
// calling prepareSheets.
enum class MaskKind { shape, allBlack };

struct SheetCase {
    SheetId id;
    const char* name;
    // Width of the whole sheet, both halves: 64 means sprite columns 0 to 31 and mask columns 32
    // to 63.
    int width;
    int height;
    MaskKind mask;
};

// Sizes and mask kinds are fixed by the game's rules: collisions, bullet
// positions and entry heights compute with them.
const SheetCase kSheets[] = {
    {SheetId::my, "my", 64, 32, MaskKind::shape},
    {SheetId::jidead1, "jidead1", 64, 32, MaskKind::allBlack},
    {SheetId::jidead2, "jidead2", 64, 32, MaskKind::allBlack},
    {SheetId::teki1, "teki1", 64, 32, MaskKind::shape},
    {SheetId::teki2, "teki2", 64, 32, MaskKind::shape},
    {SheetId::teki3, "teki3", 64, 32, MaskKind::shape},
    {SheetId::sbos, "sbos", 64, 64, MaskKind::shape},
    {SheetId::boss, "boss", 128, 128, MaskKind::shape},
    {SheetId::ultim1, "ultim1", 64, 32, MaskKind::shape},
    {SheetId::ultim2, "ultim2", 64, 32, MaskKind::shape},
    {SheetId::tama, "tama", 64, 32, MaskKind::shape},
    {SheetId::tama2, "tama2", 64, 32, MaskKind::shape},
    {SheetId::laser, "laser", 8, 16, MaskKind::allBlack},
    {SheetId::way, "way", 32, 8, MaskKind::shape},
    {SheetId::tam1, "tam1", 32, 16, MaskKind::shape},
    {SheetId::tam2, "tam2", 32, 16, MaskKind::shape},
    {SheetId::elaser, "elaser", 32, 32, MaskKind::shape},
    {SheetId::clash1, "clash1", 64, 32, MaskKind::allBlack},
    {SheetId::clash2, "clash2", 64, 32, MaskKind::allBlack},
    {SheetId::power, "power", 64, 32, MaskKind::allBlack},
};

class SheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetTest, SizeAsTheWorldsTable)
{
    const SheetCase& c = GetParam();
    const Surface& s = sheetSurface(c.id);
    EXPECT_EQ(s.width(), c.width);
    EXPECT_EQ(s.height(), c.height);
    // The picture and the size table are held to the same numbers, so changing one without the
    // other fails here.
    EXPECT_EQ(sheetWidth(c.id), c.width);
    EXPECT_EQ(sheetHeight(c.id), c.height);
    EXPECT_EQ(sheetName(c.id), c.name);
}

TEST_P(SheetTest, SpriteOnBlack)
{
    const SheetCase& c = GetParam();
    const Surface& s = sheetSurface(c.id);
    const int w = s.width() / 2;
    int coloured = 0;
    for (int r = 0; r < s.height(); ++r) {
        for (int col = 0; col < w; ++col) {
            coloured += s.pixel(col, r) != black ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 0) << "empty sprite";
    // Strictly less, so at least one pixel must be black: a 64 by 32 sheet has 32 * 32 = 1024
    // sprite pixels and passes with 1 to 1023 coloured ones.
    EXPECT_LT(coloured, w * s.height()) << "no black around the sprite";
    if (c.mask == MaskKind::allBlack) {
        // These cover their whole rectangle; the picture still sits on black.
        EXPECT_EQ(s.pixel(0, 0), black);
        EXPECT_EQ(s.pixel(w - 1, 0), black);
        EXPECT_EQ(s.pixel(0, s.height() - 1), black);
        EXPECT_EQ(s.pixel(w - 1, s.height() - 1), black);
    }
}

TEST_P(SheetTest, MaskFollowsTheRule)
{
    const SheetCase& c = GetParam();
    const Surface& s = sheetSurface(c.id);
    const int w = s.width() / 2;
    for (int r = 0; r < s.height(); ++r) {
        for (int col = 0; col < w; ++col) {
            const Colour mask = s.pixel(w + col, r);
            if (c.mask == MaskKind::allBlack) {
                ASSERT_EQ(mask, black) << "at (" << col << ", " << r << ")";
                continue;
            }
            // White under SRCAND keeps the destination and black clears it for the SRCINVERT that
            // follows. A black pixel inside a shape is therefore see-through, and a sprite that
            // needs a solid dark spot must use a colour other than 0.
            const Colour expected = s.pixel(col, r) == black ? white : black;
            ASSERT_EQ(mask, expected) << "at (" << col << ", " << r << ")";
        }
    }
}

// The sheet's name becomes the last part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Each, SheetTest, ::testing::ValuesIn(kSheets),
                         [](const auto& test) { return std::string(test.param.name); });

std::set<Colour> coloursIn(const Surface& s)
{
    std::set<Colour> seen;
    for (int r = 0; r < s.height(); ++r) {
        for (int c = 0; c < s.width(); ++c) {
            seen.insert(s.pixel(c, r));
        }
    }
    return seen;
}

// Both ends are included, so 0 to 11 is twelve columns. The range is not checked against the
// surface, which is why callers assert the size first.
bool blackColumns(const Surface& s, int from, int to)
{
    for (int c = from; c <= to; ++c) {
        for (int r = 0; r < s.height(); ++r) {
            if (s.pixel(c, r) != black) {
                return false;
            }
        }
    }
    return true;
}

bool blackRows(const Surface& s, int from, int to)
{
    for (int r = from; r <= to; ++r) {
        for (int c = 0; c < s.width(); ++c) {
            if (s.pixel(c, r) != black) {
                return false;
            }
        }
    }
    return true;
}

// The wave shifts a title row by at most 3 pixels either way, so between two frames lettering
// moves at most 6, within the 12 black columns on the left and the 15 on the right. Lettering is
// confined to columns 12 to 284 and rows 13 to 45.
TEST(PictureTest, TitleKeepsTheMarginsItsWaveNeeds)
{
    const Surface& title = picture(PictureId::title);
    ASSERT_EQ(title.width(), 300);
    ASSERT_EQ(title.height(), 60);
    EXPECT_TRUE(blackColumns(title, 0, 11));
    EXPECT_TRUE(blackColumns(title, 285, 299));
    EXPECT_TRUE(blackRows(title, 0, 12));
    EXPECT_TRUE(blackRows(title, 46, 59));
    const auto colours = coloursIn(title);
    EXPECT_TRUE(colours.count(0xFF0000)) << "no red lettering";
    EXPECT_TRUE(colours.count(0x0000FF)) << "no blue lettering";
    EXPECT_TRUE(colours.count(0x00FF00)) << "no green lettering";
}

// Here columns move up and down by at most 4 pixels, 8 between two frames, so the margins that
// matter are the 12 rows above the lettering and the 28 below it.
TEST(PictureTest, GameOverKeepsTheMarginsItsWaveNeeds)
{
    const Surface& gameov = picture(PictureId::gameov);
    ASSERT_EQ(gameov.width(), 300);
    ASSERT_EQ(gameov.height(), 80);
    EXPECT_TRUE(blackRows(gameov, 0, 11));
    EXPECT_TRUE(blackRows(gameov, 52, 79));
    const auto colours = coloursIn(gameov);
    EXPECT_TRUE(colours.count(0xFF0000));
    EXPECT_TRUE(colours.count(0x0000FF));
}

TEST(PictureTest, ReadyAndAboutHaveTheirSizesOnBlack)
{
    const Surface& ready = picture(PictureId::ready);
    EXPECT_EQ(ready.width(), 150);
    EXPECT_EQ(ready.height(), 50);
    EXPECT_TRUE(coloursIn(ready).count(0xFF0000));
    EXPECT_EQ(ready.pixel(0, 0), black);
    const Surface& about = aboutPicture();
    EXPECT_EQ(about.width(), 300);
    EXPECT_EQ(about.height(), 60);
    EXPECT_EQ(about.pixel(0, 0), black);
    // With the corner known to be black, a second colour proves that something is drawn.
    EXPECT_GT(coloursIn(about).size(), 1U);
}

// The pictures are read as the format they are in: a reader left to guess
// loads every image plugin installed (about a millisecond of the start, with
// the dynamic loader's lock held).
TEST(PictureTest, ReadingThePicturesLoadsNoImagePlugin)
{
    // The cast relies on the sheet ids running from 0 to kSheetCount - 1 without gaps.
    for (int i = 0; i < kSheetCount; ++i) {
        (void)sheetSurface(static_cast<SheetId>(i));
    }
    for (const PictureId id : {PictureId::title, PictureId::gameov, PictureId::ready}) {
        (void)picture(id);
    }
    (void)aboutPicture();
    // Read after all the pictures, because it lists the files mapped into the process at that
    // moment, including those loaded by earlier tests in the same run.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        EXPECT_EQ(line.find("/imageformats/"), std::string::npos) << line;
    }
}

TEST(PrepareSheetsTest, LeavesTheReadyPictureOverTheBoss)
{
    buffer.setSize(320, 420);
    // A marker colour, so that pixels prepareSheets leaves alone can be told from black ones it
    // draws.
    buffer.fill(0x123456);
    prepareSheets();
    const Surface& ready = picture(PictureId::ready);
    const Surface& boss = sheetSurface(SheetId::boss);
    for (int r = 0; r < 50; ++r) {
        for (int c = 0; c < 150; ++c) {
            ASSERT_EQ(buffer.pixel(c, r), ready.pixel(c, r)) << c << "," << r;
        }
    }
    // The boss is the only sheet taller than the ready picture.
    for (int r = 50; r < 128; ++r) {
        // The boss sheet is 128 wide with its mask half, so both halves are compared. The sbos
        // sheet is 64 rows high, so a match in rows 50 to 63 also shows that the boss's pixels are
        // the ones left there.
        for (int c = 0; c < 128; ++c) {
            ASSERT_EQ(buffer.pixel(c, r), boss.pixel(c, r)) << c << "," << r;
        }
    }
    EXPECT_EQ(buffer.pixel(200, 200), 0x123456U) << "outside every sheet";
}

}  // namespace
}  // namespace zekra
