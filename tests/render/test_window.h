#pragma once
// A window canvas of the game's size and look (italic face on 27-row
// character cells, aqua on black) made the renderer's target, with a back
// buffer of the same size.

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
    font.setItalic(true);
    font.setStyleStrategy(QFont::NoAntialias);
    window.setCellFont(font, 27);
    window.fontColour = aqua;
    window.brushColour = black;
    setWindowCanvas(window);
    buffer.setSize(kClientWidth, kClientHeight);
}

}  // namespace zekra::test
