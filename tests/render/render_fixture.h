#pragma once
// A window canvas and back buffer of the game's size, an empty object table
// and the default settings, for every drawing test.

#include <gtest/gtest.h>

#include <QFont>

#include "platform/raster/canvas.h"
#include "render/frame_drawing.h"
#include "render/render_target.h"
#include "render/sprite_sheets.h"
#include "tests/render/test_window.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra::test {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        attachTestWindow(window);
        settings = GameSettings{};
        objCount = 0;
        frameNo = 2;
        invincible = 0;
        score = 0;
        lives = 5;
        dirtyRects.count = 0;
    }

    GameObject& add(SheetId sheet, int x, int y, bool hit = false)
    {
        GameObject& obj = objects[static_cast<std::size_t>(objCount++)];
        obj = GameObject{};
        obj.image = sheet;
        obj.x = x;
        obj.y = y;
        obj.hit = hit;
        return obj;
    }

    Canvas window;
};

// Sheet pixel helpers: the sprite half and the mask half of column c.
inline Colour spritePixel(SheetId id, int c, int r)
{
    return sheetSurface(id).pixel(c, r);
}

inline Colour maskPixel(SheetId id, int c, int r)
{
    const Surface& s = sheetSurface(id);
    return s.pixel(s.width() / 2 + c, r);
}

inline int drawnWidth(SheetId id)
{
    return sheetSurface(id).width() / 2;
}

}  // namespace zekra::test
