#pragma once
// Drawing surfaces and the raster operations of the game: block transfer
// with a raster operation, the black fill, single pixels and text with
// opaque character cells. Pixels are 0xRRGGBB colours (black all colour bits
// clear, white all set) on which the operations work bit by bit.
//
// Clipping: a destination pixel changes only if it lies inside the
// destination and its source pixel lies inside the source.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

#include "platform/raster/damage.h"

namespace zekra {

enum class RasterOp : std::uint32_t {
    srcCopy = 0xCC0020,     // source
    srcAnd = 0x8800C6,      // destination AND source
    srcInvert = 0x660046,   // destination XOR source
    mergePaint = 0xBB0226,  // (NOT source) OR destination
    blackness = 0x000042,   // black
};

using Colour = std::uint32_t;  // 0xRRGGBB
inline constexpr Colour black = 0x000000;
inline constexpr Colour white = 0xFFFFFF;
inline constexpr Colour aqua = 0x00FFFF;

class Surface {
public:
    Surface() = default;
    Surface(int width, int height);  // all black
    explicit Surface(const QImage& picture);
    // A copy holds the same pixels but marks no damage; assigning pixels to a
    // surface changes the whole of it and keeps where it marks its damage.
    Surface(const Surface& other) : image_(other.image_) {}
    Surface& operator=(const Surface& other);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }

    // New size; the content becomes black.
    void setSize(int width, int height);
    // Every pixel becomes `colour`.
    void fill(Colour colour);

    Colour pixel(int x, int y) const;
    // A pixel outside the surface is not drawn.
    void setPixel(int x, int y, Colour colour);

    const QImage& image() const { return image_; }

    // Marks every part that drawing changes (the window shows those parts);
    // nullptr: nothing is marked. The grid must cover the surface.
    void setDamage(Damage* damage) { damage_ = damage; }

    // Grows by at least one with every drawing operation on the surface, so
    // a drawer can tell whether anyone else drew since it last did.
    std::uint64_t revision() const { return revision_; }

    // A surface shown enlarged keeps a copy `scale` times larger in each
    // direction, made of whole blocks of its pixels, in which text is drawn
    // at the larger size rather than enlarged. Scale 1 keeps none.
    void setShownScale(int scale);
    int shownScale() const { return shownScale_; }
    // The enlarged copy, or the pixels themselves at scale 1.
    const QImage& shownImage() const { return shownScale_ > 1 ? shown_ : image_; }

private:
    friend void blockTransfer(Surface&, int, int, int, int, const Surface&, int, int, RasterOp);
    friend void fillRect(Surface&, int, int, int, int, RasterOp);
    friend void maskThenInvert(Surface&, int, int, int, int, const Surface&, int);
    friend void textOut(Surface&, int, int, const QString&, const QFont&, int, Colour, Colour);
    friend void clearLean(Surface&, const QRect&, const QRect&);
    friend class TextStamp;

    // Every drawing operation ends here with what it changed: the enlarged
    // copy follows, the damage is marked and the revision grows.
    void changed(const QRect& rect);
    // As changed(), for a change already drawn into the enlarged copy too.
    void marked(const QRect& rect);
    // Brings the enlarged copy of `rect` up to date, block by block.
    void enlarge(const QRect& rect);
    void sizeShownCopy();

    QImage image_;  // Format_RGB32
    Damage* damage_ = nullptr;
    std::uint64_t revision_ = 0;
    QImage shown_;  // the enlarged copy, while shownScale_ > 1
    int shownScale_ = 1;
};

void blockTransfer(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, RasterOp op);

// The same as a SRCAND transfer of src's w x h block at (maskX, 0), maskX
// >= 0, followed by a SRCINVERT transfer of its block at (0, 0), both to
// (dx, dy), in one pass over the destination. src must not be dst.
void maskThenInvert(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int maskX);

// A source-less operation (black) on a rectangle, clipped to the surface.
void fillRect(Surface& dst, int x, int y, int w, int h, RasterOp op);

// The face at the largest pixel size, at most `cellHeight`, at which its
// ascent plus descent fit a character cell `cellHeight` rows high.
QFont fittedToCell(QFont face, int cellHeight);

// Text with its top-left corner at (x, y): cells `cellHeight` rows high (0:
// the face's ascent plus descent) painted in `background`, the glyphs in
// `colour`, their ascent from the top of the cells.
void textOut(Surface& dst, int x, int y, const QString& text, const QFont& font, int cellHeight, Colour colour,
             Colour background);

// What textOut paints, into a picture `scale` times larger in each direction
// than the surface it stands for: (x, y) and the cells in the surface's
// pixels, the text drawn at the larger size. Returns the cells it filled,
// in the surface's pixels.
QRect paintText(QImage& picture, int scale, int x, int y, const QString& text, const QFont& font, int cellHeight,
                Colour colour, Colour background);

// What textOut repaints of a surface for a text whose cells are `cells`: the
// cells and room to their right for italic glyphs that lean past them.
QRect textTouched(const QRect& cells, const QFont& font, const QSize& surface);
// In an enlarged copy, the larger glyphs lean out further than the small
// ones: the part of the touched rectangle right of the cells is first taken
// again from the surface's own pixels, so that nothing of the last text
// drawn there stays beside the new one.
void clearLean(Surface& dst, const QRect& cells, const QRect& touched);

}  // namespace zekra
