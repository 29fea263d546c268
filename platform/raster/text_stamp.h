#pragma once
// A text drawn once and kept as the pixels it sets: its opaque cells and
// its glyphs, the italic overhang past the cells included. Stamping it
// again gives, pixel for pixel, what textOut draws, and leaves every other
// pixel as it was, as textOut does.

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
    bool valid() const { return valid_; }

    // The text with its top-left corner at (x, y), clipped to the surface.
    void draw(Surface& dst, int x, int y) const;

private:
    struct Run {
        int row;
        int left;
        int right;  // one past the last pixel
        Colour colour;
    };

    QRect cells_;    // filled with the background
    QRect touched_;  // every pixel the text sets
    Colour background_ = black;
    std::vector<Run> runs_;  // the other pixels it sets, row by row
    bool valid_ = false;
};

}  // namespace zekra
