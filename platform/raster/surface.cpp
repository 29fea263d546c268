#include "platform/raster/surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace zekra {

namespace {

constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kColourBits = 0x00FFFFFFu;

inline QRgb combine(QRgb dst, QRgb src, RasterOp op)
{
    switch (op) {
    case RasterOp::srcCopy:
        return src;
    case RasterOp::srcAnd:
        return dst & src;
    case RasterOp::srcInvert:
        return dst ^ src;
    case RasterOp::mergePaint:
        return ~src | dst;
    case RasterOp::blackness:
        return 0;
    }
    return dst;
}

}  // namespace

Surface::Surface(int width, int height)
{
    setSize(width, height);
}

Surface::Surface(const QImage& picture) : image_(picture.convertToFormat(QImage::Format_RGB32)) {}

void Surface::setSize(int width, int height)
{
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(kOpaque);
    changed(QRect(0, 0, width, height));
}

void Surface::fill(Colour colour)
{
    image_.fill(kOpaque | (colour & kColourBits));
    changed(QRect(0, 0, width(), height()));
}

Colour Surface::pixel(int x, int y) const
{
    return contains(x, y) ? (image_.pixel(x, y) & kColourBits) : black;
}

void Surface::setPixel(int x, int y, Colour colour)
{
    if (!contains(x, y)) {
        return;
    }
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = kOpaque | (colour & kColourBits);
    changed(QRect(x, y, 1, 1));
}

void Surface::changed(const QRect& rect)
{
    if (listener_ && !rect.isEmpty()) {
        listener_(rect);
    }
}

void blockTransfer(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, RasterOp op)
{
    // Offsets (i, j) within the rectangle for which both pixels lie inside.
    const int i0 = std::max({0, -dx, -sx});
    const int j0 = std::max({0, -dy, -sy});
    const int i1 = std::min({w, dst.width() - dx, src.width() - sx});
    const int j1 = std::min({h, dst.height() - dy, src.height() - sy});
    if (i0 >= i1 || j0 >= j1) {
        return;
    }
    // A transfer within one surface reads the source as it was before.
    std::vector<QRgb> copy;
    const bool same = &dst == &src;
    if (same) {
        copy.resize(static_cast<std::size_t>((i1 - i0) * (j1 - j0)));
        for (int j = j0; j < j1; ++j) {
            const auto* s = reinterpret_cast<const QRgb*>(src.image_.constScanLine(sy + j));
            std::copy(s + sx + i0, s + sx + i1, copy.begin() + (j - j0) * (i1 - i0));
        }
    }
    for (int j = j0; j < j1; ++j) {
        auto* d = reinterpret_cast<QRgb*>(dst.image_.scanLine(dy + j)) + dx;
        const QRgb* s = same ? copy.data() + (j - j0) * (i1 - i0) - i0
                             : reinterpret_cast<const QRgb*>(src.image_.constScanLine(sy + j)) + sx;
        for (int i = i0; i < i1; ++i) {
            d[i] = kOpaque | (combine(d[i], s[i], op) & kColourBits);
        }
    }
    dst.changed(QRect(dx + i0, dy + j0, i1 - i0, j1 - j0));
}

void fillRect(Surface& dst, int x, int y, int w, int h, RasterOp op)
{
    const QRect area = QRect(x, y, w, h).intersected(QRect(0, 0, dst.width(), dst.height()));
    if (area.isEmpty()) {
        return;
    }
    for (int j = area.top(); j <= area.bottom(); ++j) {
        auto* d = reinterpret_cast<QRgb*>(dst.image_.scanLine(j));
        for (int i = area.left(); i <= area.right(); ++i) {
            d[i] = kOpaque | (combine(d[i], 0, op) & kColourBits);
        }
    }
    dst.changed(area);
}

void textOut(Surface& dst, int x, int y, const QString& text, const QFont& font, Colour colour, Colour background)
{
    const QFontMetrics metrics(font);
    const QRect cells(x, y, metrics.horizontalAdvance(text), metrics.height());
    QPainter painter(&dst.image_);
    painter.setFont(font);
    painter.fillRect(cells, QColor::fromRgb(kOpaque | background));
    painter.setPen(QColor::fromRgb(kOpaque | colour));
    painter.drawText(x, y + metrics.ascent(), text);
    painter.end();
    // Italic glyphs may lean past their cells; repaint a little wider.
    dst.changed(cells.adjusted(0, 0, metrics.maxWidth() / 2, 0).intersected(QRect(0, 0, dst.width(), dst.height())));
}

}  // namespace zekra
