#pragma once
// A window's drawing surface with the font and brush its text uses.

#include <QFont>
#include <QString>

#include "platform/raster/surface.h"

namespace zekra {

struct Canvas {
    Surface surface;
    QFont font;
    Colour fontColour = black;
    Colour brushColour = white;

    // Text at (x, y) in the canvas font and colour on opaque cells of the brush colour.
    void textOut(int x, int y, const QString& text) { zekra::textOut(surface, x, y, text, font, fontColour, brushColour); }
};

}  // namespace zekra
