#pragma once
// A window's drawing surface with the font and brush its text uses.

#include <QFont>
#include <QString>
#include <functional>
#include <utility>

#include "platform/raster/surface.h"

namespace zekra {

struct Canvas {
    Surface surface;
    int cellHeight = 0;  // rows of every character cell; 0: the face's own
    Colour fontColour = black;
    Colour brushColour = white;

    // The canvas font; a font still to come is made here, the first time
    // it is asked for.
    const QFont& font() const
    {
        if (fontToCome_) {
            font_ = std::exchange(fontToCome_, {})();
        }
        return font_;
    }
    void setFont(const QFont& face)
    {
        font_ = face;
        fontToCome_ = {};
    }
    // A font whose making is slow, made when text first needs it.
    void setFontToCome(std::function<QFont()> make) { fontToCome_ = std::move(make); }

    // A font given by its character cell's height: the face is sized to fit
    // the cell, and text is drawn on cells of exactly that height.
    void setCellFont(const QFont& face, int height)
    {
        setFont(fittedToCell(face, height));
        cellHeight = height;
    }

    // Text at (x, y) in the canvas font and colour on opaque cells of the brush colour.
    void textOut(int x, int y, const QString& text)
    {
        zekra::textOut(surface, x, y, text, font(), cellHeight, fontColour, brushColour);
    }

private:
    mutable QFont font_;
    mutable std::function<QFont()> fontToCome_;
};

}  // namespace zekra
