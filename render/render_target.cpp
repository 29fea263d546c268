#include "render/render_target.h"

#include <cassert>

namespace zekra {

Surface buffer;

namespace {

Canvas* window = nullptr;

}  // namespace

Canvas& windowCanvas()
{
    assert(window != nullptr);
    return *window;
}

void setWindowCanvas(Canvas& canvas)
{
    window = &canvas;
}

}  // namespace zekra
