// zekra-web-glyphs: writes, as C++, the window font as the desktop draws it
// (the face the window asks for, fitted to its 27-row cells, without
// smoothing): its metrics at every size the fitting tries and the pixels of
// every printable ASCII glyph. The web edition, which has no Qt, draws its
// text from this table (web/glyphs/window_font.inc); a test checks that the
// table kept in the sources is what this program writes now.

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "platform/raster/canvas.h"
#include "platform/raster/font_faces.h"
#include "render/window_font.h"

namespace {

constexpr int kFirst = 0x20;
constexpr int kLast = 0x7E;

// One offset as a character of a C++ string literal needing no escape.
void putOffset(int offset)
{
    const int c = offset + 64;
    if (c < 0x23 || c > 0x7E || c == '\\') {
        std::fprintf(stderr, "zekra-web-glyphs: offset %d does not fit the table\n", offset);
        std::exit(1);
    }
    std::putchar(c);
}

void writeMetrics(const QFont& fitted)
{
    std::printf("inline constexpr GlyphMetrics kGlyphMetrics[] = {\n");
    QFont face = fitted;
    for (int size = 1; size <= 27; ++size) {
        face.setPixelSize(size);
        const QFontMetrics m(face);
        std::printf("    {%d, %d, %d, %d, %d},\n", size, m.ascent(), m.descent(), m.height(), m.maxWidth());
    }
    std::printf("};\n");
}

// One glyph's entry: its advance and its pixels.
void writeGlyph(const QFont& font, char32_t code)
{
    const QFontMetrics metrics(font);
    constexpr int kOriginX = 40;
    constexpr int kBaseline = 60;
    const QString text = QString::fromUcs4(&code, 1);
    QImage picture(120, 100, QImage::Format_RGB32);
    picture.fill(0xFF000000u);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(0xFFFFFFFFu));
    painter.drawText(kOriginX, kBaseline, text);
    painter.end();
    std::printf("    {0x%04X, %d, \"", static_cast<unsigned>(code), metrics.horizontalAdvance(text));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (p != 0xFF000000u && p != 0xFFFFFFFFu) {
                std::fprintf(stderr, "zekra-web-glyphs: glyph U+%04X is smoothed\n", static_cast<unsigned>(code));
                std::exit(1);
            }
            if (p == 0xFFFFFFFFu) {  // offsets from the origin, +64 to stay printable
                putOffset(x - kOriginX);
                putOffset(y - kBaseline);
            }
        }
    }
    std::printf("\"},\n");
}

// Printable ASCII, and the other characters the playfield's texts use (the
// pause marker's Japanese line).
void writeGlyphs(const QFont& font)
{
    std::printf("inline constexpr int kGlyphPixelSize = %d;\n", font.pixelSize());
    std::printf("inline constexpr Glyph kGlyphs[] = {\n");
    for (char32_t c = kFirst; c <= kLast; ++c) {
        writeGlyph(font, c);
    }
    for (const char32_t c : {U'で', U'再', U'開'}) {
        writeGlyph(font, c);
    }
    std::printf("};\n");
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    zekra::installFontSubstitutions();
    zekra::Canvas canvas;
    zekra::setWindowFont(canvas);
    std::printf(
        "// Written by zekra-web-glyphs (tools/web_glyphs): the window font as the\n"
        "// desktop draws it. Do not edit; the test web.glyph_table compares.\n"
        "// Glyph pixels: pairs of characters, x and y from the origin on the\n"
        "// baseline, each plus 64.\n");
    writeMetrics(canvas.font());
    writeGlyphs(canvas.font());
    return 0;
}
