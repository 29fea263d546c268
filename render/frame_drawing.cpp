#include "render/frame_drawing.h"

#include <QString>

#include "render/render_target.h"
#include "render/sprite_sheets.h"
#include "world/playfield.h"
#include "world/settings.h"

namespace zekra {

DirtyRectList dirtyRects;

namespace {

constexpr int kBannerX = 85;
constexpr int kBannerY = 100;
constexpr int kBannerWidth = 150;
constexpr int kBannerHeight = 50;

}  // namespace

void composeFrame()
{
    fillRect(buffer, 0, 0, kPlayfieldWidth, kPlayfieldHeight, RasterOp::blackness);
    for (int i = 0; i < objCount; ++i) {
        const GameObject& obj = objects[static_cast<std::size_t>(i)];
        const Surface& sheet = sheetSurface(obj.image);
        const int w = sheet.width() / 2;
        const int h = sheet.height();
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

    canvas.textOut(10, 5, QStringLiteral("Score :") + QString::number(score));
    canvas.textOut(250, 5, QStringLiteral("P:") + QString::number(lives));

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

}  // namespace zekra
