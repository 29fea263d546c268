// The masked sprite's single pass: pixel for pixel the SRCAND transfer of
// the mask followed by the SRCINVERT transfer of the sprite, each clipped
// as its own transfer is, at every edge of the destination.

#include <gtest/gtest.h>

#include "platform/raster/surface.h"

namespace zekra::test {
namespace {

// A sheet of made-up colours, its mask half mixed black and white.
Surface sheet(int w, int h)
{
    Surface s(2 * w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            s.setPixel(x, y, static_cast<Colour>((x * 0x1F3B5 + y * 0x07A1) & 0xFFFFFF));
            s.setPixel(w + x, y, (x + 2 * y) % 3 == 0 ? black : white);
        }
    }
    return s;
}

Surface under(int w, int h)
{
    Surface s(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            s.setPixel(x, y, static_cast<Colour>((x * 0x30507 ^ y * 0x11D1) & 0xFFFFFF));
        }
    }
    return s;
}

TEST(MaskThenInvert, EqualsTheTwoTransfersWhereverTheSpriteLands)
{
    struct Case {
        int dx;
        int dy;
        int w;  // sprite width; the mask is read from w + 1
    };
    const Case cases[] = {{10, 10, 32},  {-5, 3, 32},  {-31, 0, 32}, {-32, 0, 32}, {290, 7, 32},  {319, 7, 32},
                          {40, -20, 16}, {40, 90, 16}, {0, 0, 1},    {-1, -1, 2},  {300, 95, 48}, {5, 5, 64}};
    for (const Case& c : cases) {
        const Surface src = sheet(c.w, 32);
        Surface twoPasses = under(320, 100);
        Surface onePass = twoPasses;
        blockTransfer(twoPasses, c.dx, c.dy, c.w, 32, src, c.w + 1, 0, RasterOp::srcAnd);
        blockTransfer(twoPasses, c.dx, c.dy, c.w, 32, src, 0, 0, RasterOp::srcInvert);
        maskThenInvert(onePass, c.dx, c.dy, c.w, 32, src, c.w + 1);
        ASSERT_EQ(onePass.image(), twoPasses.image()) << c.dx << "," << c.dy << " w " << c.w;
    }
}

}  // namespace
}  // namespace zekra::test
