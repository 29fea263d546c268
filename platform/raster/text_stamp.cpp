/*
 * Keeps a text as runs of solid colour, so that drawing it again fills spans instead of laying out
 * glyphs. The text is painted once on a scratch picture and read back into runs relative to its
 * top-left corner; drawing then stamps these at any position. The surface's own pixels come first,
 * then its enlarged copy, for which a second set of runs is kept at the scale last drawn.
 */
#include "platform/raster/text_stamp.h"

#include <QFontMetrics>
#include <algorithm>

namespace zekra {

namespace {

constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kColourBits = 0x00FFFFFFu;

// A colour the text itself does not use: where the probe still shows it,
// the text left the pixel alone.
Colour probeColour(Colour colour, Colour background)
{
    // Black on white keeps this value; if the text colour were 0x5A3C96 itself, the probe would
    // become 0x5B3D97.
    Colour probe = 0x5A3C96;
    while (probe == colour || probe == background) {
        probe += 0x010101;
    }
    return probe;
}

}  // namespace

// Taking the base pixels reads the other members set here, so they must be declared before
// `base_`.
TextStamp::TextStamp(const QString& text, const QFont& font, int cellHeight, Colour colour, Colour background)
    : text_(text), font_(font), cellHeight_(cellHeight), colour_(colour), background_(background), base_(take(1))
{
}

TextStamp::Pixels TextStamp::take(int scale) const
{
    const QFontMetrics metrics(font_);
    const int rows = cellHeight_ > 0 ? cellHeight_ : metrics.ascent() + metrics.descent();
    const int advance = metrics.horizontalAdvance(text_);
    // Room around the cells for glyphs that lean or reach past them.
    const int margin = std::max(rows, metrics.maxWidth()) + 4;
    const Colour probe = probeColour(colour_, background_);
    QImage canvas((advance + 2 * margin) * scale, (rows + 2 * margin) * scale, QImage::Format_RGB32);
    canvas.fill(kOpaque | probe);
    paintText(canvas, scale, margin, margin, text_, font_, cellHeight_, colour_, background_);

    Pixels pixels;
    // Subtracted from canvas positions to count from the text's corner: with margin 20 at scale 2,
    // canvas column 45 becomes 5.
    const int offset = margin * scale;
    pixels.cells = QRect(0, 0, advance * scale, rows * scale);
    pixels.touched = pixels.cells;
    const int width = canvas.width();
    for (int y = 0; y < canvas.height(); ++y) {
        // Read through the row, not pixel(): a text is read whole whenever it changes.
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        const auto at = [line](int x, int) { return static_cast<Colour>(line[x] & kColourBits); };
        int x = 0;
        while (x < width) {
            const Colour c = at(x, y);
            const QPoint here(x - offset, y - offset);
            // Background inside the cells needs no run, because put() fills the cells whole before
            // it draws the runs.
            if (c == probe || (c == background_ && pixels.cells.contains(here))) {
                ++x;
                continue;
            }
            if (c != colour_ && c != background_) {
                return Pixels{};  // an in-between shade: not a text that can be kept
            }
            int end = x + 1;
            while (end < width && at(end, y) == c &&
                   !(c == background_ && pixels.cells.contains(QPoint(end - offset, here.y())))) {
                ++end;
            }
            // The right end is exclusive: canvas columns 45 to 47 at offset 40 are kept as 5 and
            // 8.
            pixels.runs.push_back(Run{here.y(), here.x(), end - offset, c});
            // Glyphs may reach outside the cells, and draw() reports this rectangle as what
            // changed.
            pixels.touched |= QRect(here.x(), here.y(), end - x, 1);
            x = end;
        }
    }
    pixels.valid = true;
    return pixels;
}

void TextStamp::put(const Pixels& pixels, QImage& picture, int x, int y) const
{
    const QRect bounds(0, 0, picture.width(), picture.height());
    auto* bits = reinterpret_cast<QRgb*>(picture.bits());
    const auto stride = static_cast<std::ptrdiff_t>(picture.bytesPerLine() / sizeof(QRgb));
    const QRect cells = pixels.cells.translated(x, y).intersected(bounds);
    if (!cells.isEmpty()) {
        const QRgb fill = kOpaque | (background_ & kColourBits);
        for (int j = cells.top(); j <= cells.bottom(); ++j) {
            // QRect::right() is the last column inside, hence the + 1 for the end of the fill.
            std::fill(bits + j * stride + cells.left(), bits + j * stride + cells.right() + 1, fill);
        }
    }
    // After the cells, whose fill would otherwise wipe out the glyphs. Runs are clipped one by
    // one, so a text partly off the picture, even at negative positions, keeps its visible part.
    for (const Run& run : pixels.runs) {
        const int row = run.row + y;
        if (row < 0 || row >= picture.height()) {
            continue;
        }
        const int left = std::max(run.left + x, 0);
        const int right = std::min(run.right + x, picture.width());
        if (left < right) {
            std::fill(bits + row * stride + left, bits + row * stride + right, kOpaque | (run.colour & kColourBits));
        }
    }
}

void TextStamp::draw(Surface& dst, int x, int y) const
{
    put(base_, dst.image_, x, y);
    const QRect touched = base_.touched.translated(x, y).intersected(QRect(0, 0, dst.width(), dst.height()));
    const int k = dst.shownScale_;
    if (k <= 1) {
        dst.changed(touched);
        return;
    }
    // Difference 35: in the enlarged copy the text at the larger size.
    const QRect cells = QRect(0, 0, base_.cells.width(), base_.cells.height()).translated(x, y);
    // Must follow the stamp into the surface's own pixels, which it copies from, and come before
    // the larger text, whose leaning glyphs it would overwrite.
    clearLean(dst, cells, textTouched(cells, font_, QSize(dst.width(), dst.height())));
    // One scale is kept at a time; drawing at another scale reads the text again.
    if (shownScale_ != k) {
        shown_ = take(k);
        shownScale_ = k;
    }
    if (shown_.valid) {
        put(shown_, dst.shown_, x * k, y * k);
    } else {
        paintText(dst.shown_, k, x, y, text_, font_, cellHeight_, colour_, background_);
    }
    // Not changed(), which would enlarge the small glyphs over the larger text just drawn.
    dst.marked(touched);
}

}  // namespace zekra
