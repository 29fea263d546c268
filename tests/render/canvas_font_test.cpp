// A canvas font whose making is slow (the window's fitted face) is made by
// the first text that needs it, once, and a font set outright replaces it.

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "platform/raster/canvas.h"
#include "render/window_font.h"

namespace zekra {
namespace {

QFont sized(int pixels)
{
    QFont font(QStringLiteral("System"));
    font.setPixelSize(pixels);
    return font;
}

TEST(CanvasFont, AFontToComeIsMadeByTheFirstTextOnce)
{
    int made = 0;
    Canvas canvas;
    canvas.surface.setSize(64, 32);
    canvas.setFontToCome([&made] {
        ++made;
        return sized(19);
    });
    EXPECT_EQ(made, 0) << "made when set";
    canvas.textOut(0, 0, QStringLiteral("1"));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(canvas.font().pixelSize(), 19);
    canvas.textOut(0, 0, QStringLiteral("2"));
    EXPECT_EQ(made, 1) << "made again";
}

TEST(CanvasFont, AFontSetOutrightReplacesOneToCome)
{
    int made = 0;
    Canvas canvas;
    canvas.setFontToCome([&made] {
        ++made;
        return sized(19);
    });
    canvas.setFont(sized(11));
    EXPECT_EQ(canvas.font().pixelSize(), 11);
    EXPECT_EQ(made, 0);
}

// However it is fitted (on a thread started before, or by the first text),
// the window's face is the largest that its 27-row cells hold.
TEST(CanvasFont, TheWindowFaceIsTheLargestTheCellHolds)
{
    startFittingWindowFont();
    Canvas canvas;
    setWindowFont(canvas);
    EXPECT_EQ(canvas.cellHeight, 27);
    const QFont face = canvas.font();
    EXPECT_LE(QFontMetrics(face).ascent() + QFontMetrics(face).descent(), 27);
    QFont larger = face;
    larger.setPixelSize(face.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).ascent() + QFontMetrics(larger).descent(), 27);
    Canvas another;
    setWindowFont(another);
    EXPECT_EQ(another.font(), face);
}

}  // namespace
}  // namespace zekra
