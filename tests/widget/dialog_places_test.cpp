// Where a dialog stands: the least move that keeps its frame wholly on the
// screen's available area.

#include <gtest/gtest.h>

#include "platform/toolkit/form.h"

namespace zekra::toolkit {
namespace {

struct KeptCase {
    const char* name;
    QRect rect;
    QPoint want;
};

TEST(DialogPlaces, MovedTheLeastThatKeepsThemOnTheScreen)
{
    const QRect area(0, 24, 1280, 1000);  // a panel takes the top 24 rows
    const KeptCase cases[] = {
        {"wholly on it", {300, 200, 400, 300}, {300, 200}},
        {"past the right edge", {1100, 200, 400, 300}, {880, 200}},
        {"past the bottom", {300, 900, 400, 300}, {300, 724}},
        {"past both", {1100, 900, 400, 300}, {880, 724}},
        {"left of it", {-50, 200, 400, 300}, {0, 200}},
        {"under the panel", {300, 10, 400, 300}, {300, 24}},
        {"exactly at the bottom right", {880, 724, 400, 300}, {880, 724}},
        {"wider than the area: its left edge shows", {100, 100, 1400, 300}, {0, 100}},
        {"taller than the area: its title shows", {100, 100, 400, 1100}, {100, 24}},
    };
    for (const KeptCase& c : cases) {
        EXPECT_EQ(keptOn(area, c.rect), c.want) << c.name;
    }
}

}  // namespace
}  // namespace zekra::toolkit
