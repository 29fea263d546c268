#include "render/frame_drawing.h"

#include <QString>
#include <algorithm>
#include <array>

#include "render/render_target.h"
#include "render/score_text.h"
#include "render/sprite_sheets.h"
#include "render/stars.h"
#include "world/playfield.h"
#include "world/settings.h"

namespace zekra {

DirtyRectList dirtyRects;

namespace {

constexpr int kBannerX = 85;
constexpr int kBannerY = 100;
constexpr int kBannerWidth = 150;
constexpr int kBannerHeight = 50;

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

NumberText scoreText(QStringLiteral("Score :"));
NumberText livesText(QStringLiteral("P:"));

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
            blockTransfer(buffer, obj.x, obj.y, w, h, sheet, maskX, 0, RasterOp::srcAnd);
        }
        blockTransfer(buffer, obj.x, obj.y, w, h, sheet, 0, 0, RasterOp::srcInvert);
    }
    composed.revision = buffer.revision();
    composed.known = true;
}

void presentFrame()
{
    Canvas& canvas = windowCanvas();
    Surface& window = canvas.surface;

    if (frameNo == 1) {
        fillRect(window, 0, 0, kPlayfieldWidth, kPlayfieldHeight, RasterOp::blackness);
    } else {
        for (int i = 0; i < dirtyRects.count; ++i) {
            const DirtyRect& r = dirtyRects.rects[static_cast<std::size_t>(i)];
            fillRect(window, r.x, r.y, r.width, r.height, RasterOp::blackness);
        }
    }

    // Whole rectangles, black surroundings included; rows above the
    // playfield are outside the buffer and stay out of the score band.
    for (int i = 0; i < objCount; ++i) {
        const GameObject& obj = objects[static_cast<std::size_t>(i)];
        const int w = sheetWidth(obj.image) / 2;
        const int h = sheetHeight(obj.image);
        blockTransfer(window, obj.x, obj.y + kPlayfieldTop, w, h, buffer, obj.x, obj.y, RasterOp::srcCopy);
    }

    scoreText.draw(canvas, 10, 5, score);
    livesText.draw(canvas, 250, 5, lives);

    for (int i = 0; i < objCount; ++i) {
        const GameObject& obj = objects[static_cast<std::size_t>(i)];
        dirtyRects.rects[static_cast<std::size_t>(i)] =
            DirtyRect{obj.x, obj.y + kPlayfieldTop, sheetWidth(obj.image) / 2, sheetHeight(obj.image)};
    }
    dirtyRects.count = objCount;

    // Drawn last, so nothing under it shows; at 10 only the black remains,
    // which takes the banner away.
    if (invincible >= 10) {
        fillRect(window, kBannerX, kBannerY, kBannerWidth, kBannerHeight, RasterOp::blackness);
    }
    if (invincible >= 11) {
        const Surface& ready = picture(PictureId::ready);
        blockTransfer(window, kBannerX, kBannerY, ready.width(), ready.height(), ready, 0, 0, RasterOp::srcInvert);
    }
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

}  // namespace zekra
