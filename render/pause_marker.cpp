/*
 * Draws a framed two-line box over the middle of the window and later puts back the pixels under
 * it. Showing copies the area into covered before painting, and hiding copies it back. Both share
 * place, which is empty while no marker is up. Each show needs a hide before the next, or the
 * marker itself would be saved.
 */
#include "render/pause_marker.h"

#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <algorithm>

#include "render/frame_drawing.h"
#include "render/render_target.h"

namespace zekra {

namespace {

constexpr int kPlayfieldWidth = 320;
constexpr int kPlayfieldHeight = 385;  // window rows below the score band
constexpr int kPadX = 14;
constexpr int kPadY = 6;

const QString& markerText()
{
    static const QString text = QStringLiteral("PAUSE");
    return text;
}

Surface covered;  // what the marker hides
QRect place;      // where, in window coordinates

QRect markerRect(const Canvas& canvas, const QString& hint)
{
    const QFontMetrics metrics(canvas.font());
    // Italic glyphs lean past their advance: leave them a little more room.
    const int text = std::max(metrics.horizontalAdvance(markerText()), metrics.horizontalAdvance(hint));
    const int width = text + metrics.maxWidth() / 2 + 2 * kPadX;
    const int height = 2 * metrics.height() + 2 * kPadY;
    // A height of 44 gives the top row 35 + (385 - 44) / 2 = 205.
    return {(kPlayfieldWidth - width) / 2, kPlayfieldTop + (kPlayfieldHeight - height) / 2, width, height};
}

void frameLine(Surface& s, const QRect& r)
{
    // QRect's right and bottom are the last pixels inside, hence <=.
    for (int x = r.left(); x <= r.right(); ++x) {
        s.setPixel(x, r.top(), aqua);
        s.setPixel(x, r.bottom(), aqua);
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        s.setPixel(r.left(), y, aqua);
        s.setPixel(r.right(), y, aqua);
    }
}

}  // namespace

// Difference 44: the marker says how to go on.
void showPauseMarker(const QString& howToGoOn)
{
    // This draws a kept presentation first, so the pixels saved below are the newest frame's.
    Canvas& canvas = windowCanvas();
    Surface& window = canvas.surface;
    place = markerRect(canvas, howToGoOn);
    covered.setSize(place.width(), place.height());
    blockTransfer(covered, 0, 0, place.width(), place.height(), window, place.x(), place.y(), RasterOp::srcCopy);

    fillRect(window, place.x(), place.y(), place.width(), place.height(), RasterOp::blackness);
    frameLine(window, place.adjusted(2, 2, -2, -2));
    const QFontMetrics metrics(canvas.font());
    auto centredLine = [&](const QString& text, int y) {
        // The shift leaves more room on the right: with maxWidth 16 the wider line has 16 pixels
        // before it and 20 after.
        const int x = place.x() + (place.width() - metrics.horizontalAdvance(text)) / 2 - metrics.maxWidth() / 8;
        canvas.textOut(x, y, text);
    };
    centredLine(markerText(), place.y() + kPadY);
    centredLine(howToGoOn, place.y() + kPadY + metrics.height());
}

void hidePauseMarker()
{
    if (place.isEmpty()) {
        return;
    }
    blockTransfer(windowCanvas().surface, place.x(), place.y(), place.width(), place.height(), covered, 0, 0,
                  RasterOp::srcCopy);
    // A repeated hide now returns early instead of painting old pixels over newer ones.
    place = QRect();
}

}  // namespace zekra
