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

// The face is fitted once for the program: on a thread once asked to, else
// by the first text that needs it. Both are called on the main thread.
std::shared_future<QFont> fitting(std::launch how)
{
    static std::shared_future<QFont> face;
    if (!face.valid()) {
        face = std::async(how, &fittedWindowFace).share();
    }
    return face;
}

}  // namespace

void startFittingWindowFont()
{
    fitting(std::launch::async);
}

void setWindowFont(Canvas& canvas)
{
    canvas.setFontToCome([] { return fitting(std::launch::deferred).get(); });
    canvas.cellHeight = kCellHeight;
    canvas.fontColour = aqua;
}

}  // namespace zekra
