#pragma once
// A window canvas of the game's size and look (27-pixel italic face, aqua
// on black) made the renderer's target, with a back buffer of the same size.

#include <QFont>
#include <QString>

#include "platform/raster/canvas.h"
#include "render/render_target.h"
#include "world/playfield.h"

namespace zekra::test {

inline void attachTestWindow(Canvas& window, const QString& family = QStringLiteral("DejaVu Serif"))
{
    window.surface.setSize(kClientWidth, kClientHeight);
    QFont font(family);
    font.setPixelSize(27);
    font.setItalic(true);
    font.setStyleStrategy(QFont::NoAntialias);
    window.font = font;
    window.fontColour = aqua;
    window.brushColour = black;
    setWindowCanvas(window);
    buffer.setSize(kClientWidth, kClientHeight);
}

}  // namespace zekra::test
