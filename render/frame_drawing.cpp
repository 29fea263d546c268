#include "render/frame_drawing.h"

#include <algorithm>
#include <array>

#include "render/render_target.h"
#include "render/sprite_sheets.h"
#include "render/stars.h"
#include "render/window_font.h"
#include "world/playfield.h"
#include "world/settings.h"

namespace zekra {

namespace {

// What the last composition drew into the back buffer. The playfield is
// black elsewhere, so the next composition need only blacken these, as
// long as nothing else has drawn into the buffer since (the title and the
// game-over sequence use it too): then it blackens the whole playfield.
struct ComposedArea {
    std::array<DirtyRect, kObjectSlots> rects{};
    std::int32_t count = 0;
    std::int64_t pixels = 0;
    std::uint64_t revision = 0;
    bool known = false;
};

ComposedArea composed;

void clearPlayfield()
{
    if (!composed.known || composed.revision != buffer.revision() ||
        composed.pixels >= std::int64_t{kPlayfieldWidth} * kPlayfieldHeight) {
        fillRect(buffer, 0, 0, kPlayfieldWidth, kPlayfieldHeight, RasterOp::blackness);
        return;
    }
    for (int i = 0; i < composed.count; ++i) {
        const DirtyRect& r = composed.rects[static_cast<std::size_t>(i)];
        // Rows 400 to 419 keep what was drawn there, as under a whole clear.
        // A rectangle that starts below them has nothing to clear: a negative
        // height would be read as the rows above it.
        const int bottom = std::min(r.y + r.height, kPlayfieldHeight);
        if (bottom > r.y) {
            fillRect(buffer, r.x, r.y, r.width, bottom - r.y, RasterOp::blackness);
        }
    }
}

}  // namespace

void composeFrame()
{
    clearPlayfield();
    composed.count = 0;
    composed.pixels = 0;
    for (int i = 0; i < objCount; ++i) {
        const GameObject& obj = objects[static_cast<std::size_t>(i)];
        const Surface& sheet = sheetSurface(obj.image);
        const int w = sheet.width() / 2;
        const int h = sheet.height();
        composed.rects[static_cast<std::size_t>(composed.count++)] = DirtyRect{obj.x, obj.y, w, h};
        composed.pixels += std::int64_t{w} * h;
        // The mask is read one column right of the mask half's first: the
        // hole and the flash sit one pixel left of the sprite, and the last
        // column's mask lies past the sheet, so clipping leaves it alone.
        const int maskX = w + 1;
        if (obj.hit) {
            blockTransfer(buffer, obj.x, obj.y, w, h, sheet, maskX, 0, RasterOp::mergePaint);
            continue;
        }
        if (settings.fullSprites) {
            maskThenInvert(buffer, obj.x, obj.y, w, h, sheet, maskX);
        } else {
            blockTransfer(buffer, obj.x, obj.y, w, h, sheet, 0, 0, RasterOp::srcInvert);
        }
    }
    composed.revision = buffer.revision();
    composed.known = true;
}

void drawPlayFrame(const std::function<void()>& paced)
{
    composeFrame();
    paced();
    if (settings.background) {
        drawStars();
    }
    presentFrame();
}

void prepareWindowlessClient(Canvas& client)
{
    client.surface.setSize(kClientWidth, kClientHeight);
    client.brushColour = black;
    setWindowFont(client);
    buffer.setSize(kClientWidth, kClientHeight);
    setWindowCanvas(client);
    dirtyRects.count = 0;
    prepareSheets();
}

}  // namespace zekra
