/*
 * Measures and draws text from a fixed table of glyph pixels. horizontalAdvance and drawText both
 * split the text into code points and look each one up, so the measured width is the sum of the
 * steps the drawing takes. Metrics exist for the sizes in the table, glyphs for one size; a size
 * or character outside it ends the program through qFatal.
 */
#include "web/compat/qt_compat.h"

namespace {

struct GlyphMetrics {
    int size;
    int ascent;
    int descent;
    int height;
    int maxWidth;
};

struct Glyph {
    char32_t code;
    int advance;
    const char* pixels;  // offsets from the origin, each + 64, x then y
};

#include "web/glyphs/window_font.inc"

const GlyphMetrics& metricsAt(int size)
{
    for (const GlyphMetrics& m : kGlyphMetrics) {
        if (m.size == size) {
            return m;
        }
    }
    qFatal("the web edition's window font has no such size");
}

const Glyph& glyphOf(char32_t c)
{
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.code == c) {
            return glyph;
        }
    }
    qFatal("the web edition's window font has no such character");
}

// The characters of UTF-8 text.
std::u32string characters(const QString& text)
{
    std::u32string out;
    const std::string& bytes = text.toStdString();
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits. For E3 81 A7 the length is 3 and the mask
        // 0x0F: 3, then 0xC1, then 0x3067.
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The second condition stops at the end of a text cut off inside a character.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < bytes.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace

int QFontMetrics::ascent() const
{
    return metricsAt(size_).ascent;
}
int QFontMetrics::descent() const
{
    return metricsAt(size_).descent;
}
int QFontMetrics::height() const
{
    return metricsAt(size_).height;
}
int QFontMetrics::maxWidth() const
{
    return metricsAt(size_).maxWidth;
}

int QFontMetrics::horizontalAdvance(const QString& text) const
{
    int advance = 0;
    for (const char32_t c : characters(text)) {
        advance += glyphOf(c).advance;
    }
    return advance;
}

void QPainter::scale(double sx, double sy)
{
    // The table's pixels cannot be scaled, so any other factor is refused.
    if (sx != 1.0 || sy != 1.0) {
        qFatal("the web edition draws text at scale 1 only");
    }
}

void QPainter::fillRect(const QRect& rect, const QColor& colour)
{
    // setPixel does not check its position, so the clipping happens here. An empty area has its
    // bottom above its top, and the loops do not run.
    const QRect area = rect.intersected(QRect(0, 0, picture_->width(), picture_->height()));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            picture_->setPixel(x, y, colour.rgb());
        }
    }
}

void QPainter::drawText(int x, int y, const QString& text)
{
    if (font_.pixelSize() != kGlyphPixelSize) {
        qFatal("the web edition's window font has glyphs at one size only");
    }
    for (const char32_t c : characters(text)) {
        const Glyph& glyph = glyphOf(c);
        // The string's terminator ends the pairs. "B:" is 66 and 58, so the pixel lies 2 right of
        // the origin and 6 above the baseline.
        for (const char* p = glyph.pixels; p[0] != 0 && p[1] != 0; p += 2) {
            const int px = x + p[0] - 64;
            const int py = y + p[1] - 64;
            if (px >= 0 && py >= 0 && px < picture_->width() && py < picture_->height()) {
                picture_->setPixel(px, py, pen_);
            }
        }
        x += glyph.advance;
    }
}
