/*
 * Holds the back buffer and a non-owning pointer to the window's canvas, which setWindowCanvas
 * must set before either getter runs.
 */
#include "render/render_target.h"

#include <cassert>

#include "render/frame_drawing.h"

namespace zekra {

Surface buffer;

namespace {

Canvas* window = nullptr;

}  // namespace

Canvas& windowCanvas()
{
    showPendingFrame();
    return currentWindowCanvas();
}

Canvas& currentWindowCanvas()
{
    assert(window != nullptr);
    return *window;
}

void setWindowCanvas(Canvas& canvas)
{
    window = &canvas;
}

}  // namespace zekra
