#include "render/window_font.h"

#include <QFont>
#include <QString>
#include <future>

namespace zekra {

namespace {

// 27 is the height of the character cell, not of the letters: the face is
// sized to fit it, and every text is drawn on cells 27 rows high.
constexpr int kCellHeight = 27;

QFont fittedWindowFace()
{
    QFont font(QString::fromUtf8("MS 明朝"));
    font.setItalic(true);
    font.setStyleStrategy(QFont::NoAntialias);  // crisp glyphs, as the playfield's pixels
    return fittedToCell(font, kCellHeight);
}

std::future<QFont>& fitting()
{
    static std::future<QFont> started;
    return started;
}

}  // namespace

void startFittingWindowFont()
{
    fitting() = std::async(std::launch::async, &fittedWindowFace);
}

void setWindowFont(Canvas& canvas)
{
    canvas.font = fitting().valid() ? fitting().get() : fittedWindowFace();
    canvas.cellHeight = kCellHeight;
    canvas.fontColour = aqua;
}

}  // namespace zekra
