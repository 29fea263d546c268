#include "render/window_font.h"

#include <QFont>
#include <QString>

namespace zekra {

void setWindowFont(Canvas& canvas)
{
    QFont font(QString::fromUtf8("MS 明朝"));
    font.setItalic(true);
    font.setStyleStrategy(QFont::NoAntialias);  // crisp glyphs, as the playfield's pixels
    // 27 is the height of the character cell, not of the letters: the face
    // is sized to fit it, and every text is drawn on cells 27 rows high.
    canvas.setCellFont(font, 27);
    canvas.fontColour = aqua;
}

}  // namespace zekra
