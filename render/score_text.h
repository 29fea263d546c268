#pragma once
// The score line's texts, kept between frames: a text is drawn afresh only
// when its number, the font or the colours change, and stamped from what
// was kept otherwise, pixel for pixel the same.

#include <QFont>
#include <QString>
#include <cstdint>

#include "platform/raster/canvas.h"
#include "platform/raster/text_stamp.h"

namespace zekra {

class NumberText {
public:
    explicit NumberText(QString prefix) : prefix_(std::move(prefix)) {}

    // prefix followed at once by value in decimal, at (x, y) on the canvas.
    void draw(Canvas& canvas, int x, int y, std::int32_t value);
    // Whether draw(canvas, x, y, value) would draw what it drew last.
    bool drawnAs(const Canvas& canvas, int x, int y, std::int32_t value) const;

private:
    QString prefix_;
    bool kept_ = false;
    std::int32_t value_ = 0;
    int x_ = 0;
    int y_ = 0;
    QFont font_;
    int cellHeight_ = 0;
    Colour colour_ = 0;
    Colour background_ = 0;
    TextStamp stamp_;
};

}  // namespace zekra
