#pragma once
// A text drawn once and kept as the pixels it sets: its opaque cells and
// its glyphs, the italic overhang past the cells included. Stamping it
// again gives, pixel for pixel, what textOut draws, and leaves every other
// pixel as it was, as textOut does; on a surface shown enlarged, its
// enlarged copy gets the text as textOut draws it there, at the larger size.

#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/raster/surface.h"

namespace zekra {

class TextStamp {
public:
    TextStamp() = default;
    // The text as textOut would draw it with its top-left corner at (0, 0).
    TextStamp(const QString& text, const QFont& font, int cellHeight, Colour colour, Colour background);

    // False when the face draws pixels that depend on what lies under them
    // (smoothed edges): such a text cannot be kept and is drawn afresh.
    bool valid() const { return base_.valid; }

    // The text with its top-left corner at (x, y), clipped to the surface.
    void draw(Surface& dst, int x, int y) const;

private:
    struct Run {
        int row;
        int left;
        int right;  // one past the last pixel
        Colour colour;
    };
    // The pixels the text sets in a picture `scale` times larger than the
    // surface, in that picture's pixels, its corner at (0, 0).
    struct Pixels {
        QRect cells;            // filled with the background
        QRect touched;          // every pixel the text sets
        std::vector<Run> runs;  // the other pixels it sets, row by row
        bool valid = false;
    };
    Pixels take(int scale) const;
    void put(const Pixels& pixels, QImage& picture, int x, int y) const;

    QString text_;
    QFont font_;
    int cellHeight_ = 0;
    Colour colour_ = black;
    Colour background_ = black;
    Pixels base_;
    // The same at the enlarged copy's scale, made when first needed.
    mutable Pixels shown_;
    mutable int shownScale_ = 0;
};

}  // namespace zekra
