// The program's scale fits the screen: the largest scale at which the main
// window, frame included, fits the available area, and the command line of
// the new start at that scale.

#include <gtest/gtest.h>

#include "shell/desktop/scale_fit.h"

namespace zekra {
namespace {

// Checks the scale arithmetic against tables worked out by hand, with no window or screen needed.
// At scale n the window takes 320n + 10 by 440n + 32 pixels, since the frame does not grow with
// the client area. Whole scales, fractional pixel ratios and the arguments of the new start have a
// test each.
struct FitCase {
    const char* name;
    QSize available;
    int asked;
    int want;
};

TEST(ScaleFit, TheLargestScaleThatFitsTheAvailableArea)
{
    const QSize atOne(320, 440);  // client area and menu bar
    const QSize frame(10, 32);
    // The scale asked for is an upper bound. At 2 the window takes 650 x 912, so 911 rows or 649
    // columns leave only 1. With 6 asked on 2160 rows, 5 would need 2232 and 4 needs 1792. The
    // result never falls below 1, even on 400 rows, where 472 are needed.
    const FitCase cases[] = {
        {"1280 x 1024, 3 asked", {1280, 1024}, 3, 2},
        {"1920 x 1080, 6 asked", {1920, 1080}, 6, 2},
        {"1024 x 768: 1 only", {1024, 768}, 2, 1},
        {"800 x 600: 1 always, even where it does not fit", {800, 400}, 4, 1},
        {"3840 x 2160, 6 asked", {3840, 2160}, 6, 4},
        {"a scale that fits is kept", {1920, 1080}, 2, 2},
        {"exactly the window's height at 2", {700, 912}, 3, 2},
        {"one row short of it", {700, 911}, 3, 1},
        {"too narrow for 2", {649, 2000}, 2, 1},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(largestFittingScale(c.available, atOne, frame, c.asked), c.want) << c.name;
    }
}

struct RatioCase {
    const char* name;
    QSize available;
    double ratio;  // screen pixels per pixel: the desktop's scale times the program's
    // No value means that the present ratio stays.
    std::optional<int> want;
};

TEST(ScaleFit, ADesktopScaleTooLargeForTheScreenGivesWayToAWholeRatioThatFits)
{
    const QSize atOne(320, 440);
    const QSize frame(10, 32);
    // A ratio that fits is kept even when fractional: 1.5 needs 692 of 768 rows. 1.8 needs 824 and
    // drops to the whole ratio 1.
    const RatioCase cases[] = {
        {"3 on 1920 x 1080: 2", {1920, 1080}, 3.0, 2},
        {"3 on 1024 x 768: 1", {1024, 768}, 3.0, 1},
        {"1.8 on 1024 x 768: 1", {1024, 768}, 1.8, 1},
        {"2 on 1920 x 1080 fits", {1920, 1080}, 2.0, std::nullopt},
        {"1.5 on 1024 x 768 fits", {1024, 768}, 1.5, std::nullopt},
        {"4 on 3840 x 2160 fits", {3840, 2160}, 4.0, std::nullopt},
        {"5 on 3840 x 2160: 4", {3840, 2160}, 5.0, 4},
        {"exactly the window's height at 2", {700, 912}, 2.5, 2},
        {"one row short of it", {700, 911}, 2.5, 1},
        {"1 on a screen too small: nothing smaller to give", {300, 300}, 1.0, std::nullopt},
        {"2 on a screen too small: 1", {300, 300}, 2.0, 1},
    };
    for (const RatioCase& c : cases) {
        EXPECT_EQ(fittingPixelRatio(c.available, atOne, frame, c.ratio), c.want) << c.name;
    }
}

TEST(ScaleFit, TheNewStartNamesOnlyTheFittingScale)
{
    // Each pair is the old command line and the new one. An earlier scale is dropped in either
    // spelling and the new one goes at the end. After --dir the word --scale is the folder's name,
    // so it stays.
    const QStringList cases[][2] = {
        {{"zekra", "--scale", "3"}, {"zekra", "--scale", "2"}},
        {{"zekra", "--scale=5", "--lang", "en"}, {"zekra", "--lang", "en", "--scale", "2"}},
        {{"zekra", "--dir", "--scale", "--fullscreen"}, {"zekra", "--dir", "--scale", "--fullscreen", "--scale", "2"}},
        {{"zekra"}, {"zekra", "--scale", "2"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(argumentsAtScale(c[0], 2), c[1]) << c[0].join(' ').toStdString();
    }
}

}  // namespace
}  // namespace zekra
