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
    Colour probe = 0x5A3C96;
    while (probe == colour || probe == background) {
        probe += 0x010101;
    }
    return probe;
}

}  // namespace

TextStamp::TextStamp(const QString& text, const QFont& font, int cellHeight, Colour colour, Colour background)
    : background_(background)
{
    const QFontMetrics metrics(font);
    const int rows = cellHeight > 0 ? cellHeight : metrics.ascent() + metrics.descent();
    const int advance = metrics.horizontalAdvance(text);
    // Room around the cells for glyphs that lean or reach past them.
    const int margin = std::max(rows, metrics.maxWidth()) + 4;
    const Colour probe = probeColour(colour, background);
    Surface canvas(advance + 2 * margin, rows + 2 * margin);
    canvas.fill(probe);
    textOut(canvas, margin, margin, text, font, cellHeight, colour, background);

    cells_ = QRect(0, 0, advance, rows);
    touched_ = cells_;
    for (int y = 0; y < canvas.height(); ++y) {
        int x = 0;
        while (x < canvas.width()) {
            const Colour c = canvas.pixel(x, y);
            const QPoint at(x - margin, y - margin);
            if (c == probe || (c == background && cells_.contains(at))) {
                ++x;
                continue;
            }
            if (c != colour && c != background) {
                runs_.clear();
                return;  // an in-between shade: not a text that can be kept
            }
            int end = x + 1;
            while (end < canvas.width() && canvas.pixel(end, y) == c &&
                   !(c == background && cells_.contains(QPoint(end - margin, at.y())))) {
                ++end;
            }
            runs_.push_back(Run{at.y(), at.x(), end - margin, c});
            touched_ |= QRect(at.x(), at.y(), end - x, 1);
            x = end;
        }
    }
    valid_ = true;
}

void TextStamp::draw(Surface& dst, int x, int y) const
{
    const QRect bounds(0, 0, dst.width(), dst.height());
    auto* bits = reinterpret_cast<QRgb*>(dst.image_.bits());
    const auto stride = static_cast<std::ptrdiff_t>(dst.image_.bytesPerLine() / sizeof(QRgb));
    const QRect cells = cells_.translated(x, y).intersected(bounds);
    if (!cells.isEmpty()) {
        const QRgb fill = kOpaque | (background_ & kColourBits);
        for (int j = cells.top(); j <= cells.bottom(); ++j) {
            std::fill(bits + j * stride + cells.left(), bits + j * stride + cells.right() + 1, fill);
        }
    }
    for (const Run& run : runs_) {
        const int row = run.row + y;
        if (row < 0 || row >= dst.height()) {
            continue;
        }
        const int left = std::max(run.left + x, 0);
        const int right = std::min(run.right + x, dst.width());
        if (left < right) {
            std::fill(bits + row * stride + left, bits + row * stride + right, kOpaque | (run.colour & kColourBits));
        }
    }
    dst.changed(touched_.translated(x, y).intersected(bounds));
}

}  // namespace zekra
