#pragma once
// A window's drawing surface with the font and brush its text uses.

#include <QFont>
#include <QString>

#include "platform/raster/surface.h"

namespace zekra {

struct Canvas {
    Surface surface;
    QFont font;
    int cellHeight = 0;  // rows of every character cell; 0: the face's own
    Colour fontColour = black;
    Colour brushColour = white;

    // A font given by its character cell's height: the face is sized to fit
    // the cell, and text is drawn on cells of exactly that height.
    void setCellFont(const QFont& face, int height)
    {
        font = fittedToCell(face, height);
        cellHeight = height;
    }

    // Text at (x, y) in the canvas font and colour on opaque cells of the brush colour.
    void textOut(int x, int y, const QString& text)
    {
        zekra::textOut(surface, x, y, text, font, cellHeight, fontColour, brushColour);
    }
};

}  // namespace zekra
