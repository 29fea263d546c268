#include "platform/raster/surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

// Wider registers where the machine has them; WebAssembly has one kind.
#if defined(__x86_64__)
#define ZEKRA_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZEKRA_ROW_CLONES
#endif

namespace zekra {

namespace {

constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kColourBits = 0x00FFFFFFu;

inline QRgb combine(QRgb dst, QRgb src, RasterOp op)
{
    switch (op) {
    case RasterOp::srcCopy: return src;
    case RasterOp::srcAnd: return dst & src;
    case RasterOp::srcInvert: return dst ^ src;
    case RasterOp::mergePaint: return ~src | dst;
    case RasterOp::blackness: return 0;
    }
    return dst;
}

}  // namespace

Surface::Surface(int width, int height)
{
    setSize(width, height);
}

Surface::Surface(const QImage& picture) : image_(picture.convertToFormat(QImage::Format_RGB32)) {}

Surface& Surface::operator=(const Surface& other)
{
    if (this != &other) {
        image_ = other.image_;
        sizeShownCopy();
        changed(QRect(0, 0, width(), height()));
    }
    return *this;
}

void Surface::setSize(int width, int height)
{
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(kOpaque);
    sizeShownCopy();
    changed(QRect(0, 0, width, height));
}

void Surface::sizeShownCopy()
{
    const QSize size = image_.size() * shownScale_;
    if (shownScale_ > 1 && shown_.size() != size) {
        shown_ = QImage(size, QImage::Format_RGB32);
    }
}

void Surface::setShownScale(int scale)
{
    scale = std::max(1, scale);
    if (scale == shownScale_) {
        return;
    }
    shownScale_ = scale;
    if (scale == 1) {
        shown_ = QImage();
        return;
    }
    // Text already drawn becomes blocks too; the game draws it again soon.
    sizeShownCopy();
    enlarge(QRect(0, 0, width(), height()));
}

void Surface::enlarge(const QRect& rect)
{
    if (shownScale_ <= 1) {
        return;
    }
    const QRect area = rect.intersected(QRect(0, 0, width(), height()));
    if (area.isEmpty()) {
        return;
    }
    const int k = shownScale_;
    const int n = area.width() * k;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(image_.constScanLine(y)) + area.left();
        auto* first = reinterpret_cast<QRgb*>(shown_.scanLine(y * k)) + area.left() * k;
        QRgb* d = first;
        for (int x = 0; x < area.width(); ++x) {
            d = std::fill_n(d, k, s[x]);
        }
        for (int j = 1; j < k; ++j) {
            std::copy_n(first, n, reinterpret_cast<QRgb*>(shown_.scanLine(y * k + j)) + area.left() * k);
        }
    }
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
    reinterpret_cast<QRgb*>(image_.bits())[y * (image_.bytesPerLine() / 4) + x] = kOpaque | (colour & kColourBits);
    if (shownScale_ > 1) {
        enlarge(QRect(x, y, 1, 1));
    }
    ++revision_;
    if (damage_ != nullptr) {
        damage_->addPixel(x, y);
    }
}

void Surface::changed(const QRect& rect)
{
    enlarge(rect);
    marked(rect);
}

void Surface::marked(const QRect& rect)
{
    ++revision_;
    if (damage_ != nullptr && !rect.isEmpty()) {
        damage_->add(rect);
    }
}

namespace {

// A rectangle of rows under one raster operation, chosen outside the pixel
// loops so the compiler can vectorise them; an AVX2 clone is picked at load
// time where the processor has it (a full play frame is mostly these loops).
template <RasterOp op>
ZEKRA_ROW_CLONES void combineRows(QRgb* d, std::ptrdiff_t dStride, const QRgb* s, std::ptrdiff_t sStride, int n,
                                  int rows)
{
    for (int j = 0; j < rows; ++j, d += dStride, s += sStride) {
        for (int i = 0; i < n; ++i) {
            d[i] = kOpaque | (combine(d[i], s[i], op) & kColourBits);
        }
    }
}

// A masked sprite's rows: the hole cut and the sprite XORed in, at once.
ZEKRA_ROW_CLONES void maskInvertRows(QRgb* d, std::ptrdiff_t dStride, const QRgb* m, const QRgb* s,
                                     std::ptrdiff_t sStride, int n, int rows)
{
    for (int j = 0; j < rows; ++j, d += dStride, m += sStride, s += sStride) {
        for (int i = 0; i < n; ++i) {
            d[i] = kOpaque | (((d[i] & m[i]) ^ s[i]) & kColourBits);
        }
    }
}

// A rectangle of rows made black, the other half of a frame's work.
ZEKRA_ROW_CLONES void blackRows(QRgb* d, std::ptrdiff_t stride, int n, int rows)
{
    for (int j = 0; j < rows; ++j, d += stride) {
        for (int i = 0; i < n; ++i) {
            d[i] = kOpaque;
        }
    }
}

using RowsFunction = void (*)(QRgb*, std::ptrdiff_t, const QRgb*, std::ptrdiff_t, int, int);

RowsFunction rowsFunction(RasterOp op)
{
    switch (op) {
    case RasterOp::srcCopy: return &combineRows<RasterOp::srcCopy>;
    case RasterOp::srcAnd: return &combineRows<RasterOp::srcAnd>;
    case RasterOp::srcInvert: return &combineRows<RasterOp::srcInvert>;
    case RasterOp::mergePaint: return &combineRows<RasterOp::mergePaint>;
    case RasterOp::blackness: break;
    }
    return &combineRows<RasterOp::blackness>;
}

}  // namespace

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
    const int n = i1 - i0;
    // A transfer within one surface reads the source as it was before.
    std::vector<QRgb> copy;
    const bool same = &dst == &src;
    const auto srcStride = static_cast<std::ptrdiff_t>(src.image_.bytesPerLine() / sizeof(QRgb));
    const auto* srcBits = reinterpret_cast<const QRgb*>(src.image_.constBits());
    if (same) {
        copy.resize(static_cast<std::size_t>(n * (j1 - j0)));
        for (int j = j0; j < j1; ++j) {
            const QRgb* s = srcBits + (sy + j) * srcStride + sx + i0;
            std::copy(s, s + n, copy.begin() + (j - j0) * n);
        }
    }
    // Rows are reached through one detach and the stride, not per row.
    auto* dstBits = reinterpret_cast<QRgb*>(dst.image_.bits());
    const auto dstStride = static_cast<std::ptrdiff_t>(dst.image_.bytesPerLine() / sizeof(QRgb));
    QRgb* d = dstBits + (dy + j0) * dstStride + dx + i0;
    if (same) {
        rowsFunction(op)(d, dstStride, copy.data(), n, n, j1 - j0);
    } else {
        rowsFunction(op)(d, dstStride, srcBits + (sy + j0) * srcStride + sx + i0, srcStride, n, j1 - j0);
    }
    dst.changed(QRect(dx + i0, dy + j0, n, j1 - j0));
}

namespace {

// The offsets [i0, i1) x [j0, j1) within a w x h transfer for which both
// the destination and the source pixel lie inside; empty when i0 >= i1.
struct Clip {
    int i0;
    int j0;
    int i1;
    int j1;
};

Clip clipOf(const Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy)
{
    return {std::max({0, -dx, -sx}), std::max({0, -dy, -sy}), std::min({w, dst.width() - dx, src.width() - sx}),
            std::min({h, dst.height() - dy, src.height() - sy})};
}

}  // namespace

void maskThenInvert(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int maskX)
{
    const Clip sprite = clipOf(dst, dx, dy, w, h, src, 0, 0);
    // The mask starts further right in the sheet: it clips the same rows and
    // the same columns on the left, and on the right at most as many.
    const int maskRight = std::min(sprite.i1, src.width() - maskX);
    if (sprite.i0 >= sprite.i1 || sprite.j0 >= sprite.j1 || maskRight <= sprite.i0) {
        blockTransfer(dst, dx, dy, w, h, src, maskX, 0, RasterOp::srcAnd);
        blockTransfer(dst, dx, dy, w, h, src, 0, 0, RasterOp::srcInvert);
        return;
    }
    const auto stride = static_cast<std::ptrdiff_t>(src.image_.bytesPerLine() / sizeof(QRgb));
    const auto* bits = reinterpret_cast<const QRgb*>(src.image_.constBits()) + sprite.j0 * stride + sprite.i0;
    const auto dStride = static_cast<std::ptrdiff_t>(dst.image_.bytesPerLine() / sizeof(QRgb));
    QRgb* d = reinterpret_cast<QRgb*>(dst.image_.bits()) + (dy + sprite.j0) * dStride + dx + sprite.i0;
    const int rows = sprite.j1 - sprite.j0;
    const int both = maskRight - sprite.i0;
    maskInvertRows(d, dStride, bits + maskX, bits, stride, both, rows);
    // Columns whose mask lies past the sheet get only the XOR.
    if (maskRight < sprite.i1) {
        rowsFunction(RasterOp::srcInvert)(d + both, dStride, bits + both, stride, sprite.i1 - maskRight, rows);
    }
    dst.changed(QRect(dx + sprite.i0, dy + sprite.j0, sprite.i1 - sprite.i0, rows));
}

void fillRect(Surface& dst, int x, int y, int w, int h, RasterOp op)
{
    const QRect area = QRect(x, y, w, h).intersected(QRect(0, 0, dst.width(), dst.height()));
    if (area.isEmpty()) {
        return;
    }
    auto* bits = reinterpret_cast<QRgb*>(dst.image_.bits());
    const auto stride = static_cast<std::ptrdiff_t>(dst.image_.bytesPerLine() / sizeof(QRgb));
    if (op == RasterOp::blackness) {
        blackRows(bits + area.top() * stride + area.left(), stride, area.width(), area.height());
        dst.changed(area);
        return;
    }
    for (int j = area.top(); j <= area.bottom(); ++j) {
        QRgb* d = bits + j * stride;
        for (int i = area.left(); i <= area.right(); ++i) {
            d[i] = kOpaque | (combine(d[i], 0, op) & kColourBits);
        }
    }
    dst.changed(area);
}

QFont fittedToCell(QFont face, int cellHeight)
{
    for (int size = cellHeight; size > 1; --size) {
        face.setPixelSize(size);
        const QFontMetrics metrics(face);
        if (metrics.ascent() + metrics.descent() <= cellHeight) {
            break;
        }
    }
    return face;
}

QRect paintText(QImage& picture, int scale, int x, int y, const QString& text, const QFont& font, int cellHeight,
                Colour colour, Colour background)
{
    const QFontMetrics metrics(font);
    const int rows = cellHeight > 0 ? cellHeight : metrics.ascent() + metrics.descent();
    const QRect cells(x, y, metrics.horizontalAdvance(text), rows);
    QPainter painter(&picture);
    if (scale != 1) {
        painter.scale(scale, scale);
    }
    painter.setFont(font);
    painter.fillRect(cells, QColor::fromRgb(kOpaque | background));
    painter.setPen(QColor::fromRgb(kOpaque | colour));
    painter.drawText(x, y + metrics.ascent(), text);
    return cells;
}

QRect textTouched(const QRect& cells, const QFont& font, const QSize& surface)
{
    // Italic glyphs may lean past their cells; repaint a little wider.
    const QFontMetrics metrics(font);
    return cells.adjusted(0, 0, metrics.maxWidth() / 2, 0).intersected(QRect(QPoint(0, 0), surface));
}

void clearLean(Surface& dst, const QRect& cells, const QRect& touched)
{
    dst.enlarge(
        QRect(cells.right() + 1, cells.top(), touched.right() - cells.right(), cells.height()).intersected(touched));
}

void textOut(Surface& dst, int x, int y, const QString& text, const QFont& font, int cellHeight, Colour colour,
             Colour background)
{
    const QRect cells = paintText(dst.image_, 1, x, y, text, font, cellHeight, colour, background);
    const QRect touched = textTouched(cells, font, QSize(dst.width(), dst.height()));
    if (dst.shownScale_ > 1) {
        // Difference 35: the enlarged copy gets the same text drawn at its
        // own size, not the small glyphs enlarged.
        clearLean(dst, cells, touched);
        paintText(dst.shown_, dst.shownScale_, x, y, text, font, cellHeight, colour, background);
        dst.marked(touched);
        return;
    }
    dst.changed(touched);
}

}  // namespace zekra
