#include "render/pause_marker.h"

#include <QFontMetrics>
#include <QRect>
#include <QString>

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

QRect markerRect(const Canvas& canvas)
{
    const QFontMetrics metrics(canvas.font);
    // Italic glyphs lean past their advance: leave them a little more room.
    const int width = metrics.horizontalAdvance(markerText()) + metrics.maxWidth() / 2 + 2 * kPadX;
    const int height = metrics.height() + 2 * kPadY;
    return {(kPlayfieldWidth - width) / 2, kPlayfieldTop + (kPlayfieldHeight - height) / 2, width, height};
}

void frameLine(Surface& s, const QRect& r)
{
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

void showPauseMarker()
{
    Canvas& canvas = windowCanvas();
    Surface& window = canvas.surface;
    place = markerRect(canvas);
    covered.setSize(place.width(), place.height());
    blockTransfer(covered, 0, 0, place.width(), place.height(), window, place.x(), place.y(), RasterOp::srcCopy);

    fillRect(window, place.x(), place.y(), place.width(), place.height(), RasterOp::blackness);
    frameLine(window, place.adjusted(2, 2, -2, -2));
    const QFontMetrics metrics(canvas.font);
    const int textX =
        place.x() + (place.width() - metrics.horizontalAdvance(markerText())) / 2 - metrics.maxWidth() / 8;
    canvas.textOut(textX, place.y() + kPadY, markerText());
}

void hidePauseMarker()
{
    if (place.isEmpty()) {
        return;
    }
    blockTransfer(windowCanvas().surface, place.x(), place.y(), place.width(), place.height(), covered, 0, 0,
                  RasterOp::srcCopy);
    place = QRect();
}

}  // namespace zekra
