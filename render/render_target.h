#pragma once
// Where the renderer draws: the back buffer in playfield coordinates, and
// the main window's client area.

#include "platform/raster/canvas.h"
#include "platform/raster/surface.h"

namespace zekra {

// The back buffer, sized to the client area (320 x 420) at window creation.
extern Surface buffer;

// The main window's client area; set once by the main window's creation.
// Drawing on it from here shows a kept presentation first.
Canvas& windowCanvas();
// The same as it stands, a kept presentation not drawn.
Canvas& currentWindowCanvas();
void setWindowCanvas(Canvas& canvas);

}  // namespace zekra
