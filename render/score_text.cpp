/*
 * Draws a prefixed number from a stamp that is rebuilt only when the value, font, cell height or
 * colours differ from the last draw.
 */
#include "render/score_text.h"

namespace zekra {

bool NumberText::drawnAs(const Canvas& canvas, int x, int y, std::int32_t value) const
{
    return kept_ && value == value_ && x == x_ && y == y_ && canvas.cellHeight == cellHeight_ &&
           canvas.fontColour == colour_ && canvas.brushColour == background_ && canvas.font() == font_;
}

void NumberText::draw(Canvas& canvas, int x, int y, std::int32_t value)
{
    // Passing the stored x_ and y_ makes the position always match, so a text that only moved
    // reuses its stamp.
    const bool same = drawnAs(canvas, x_, y_, value);
    x_ = x;
    y_ = y;
    if (!same) {
        kept_ = true;
        value_ = value;
        font_ = canvas.font();
        cellHeight_ = canvas.cellHeight;
        colour_ = canvas.fontColour;
        background_ = canvas.brushColour;
        stamp_ = TextStamp(prefix_ + QString::number(value), font_, cellHeight_, colour_, background_);
    }
    // Without a valid stamp the text is written out on each call.
    if (stamp_.valid()) {
        stamp_.draw(canvas.surface, x, y);
    } else {
        canvas.textOut(x, y, prefix_ + QString::number(value));
    }
}

}  // namespace zekra
