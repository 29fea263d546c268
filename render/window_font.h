#pragma once
// The main window's text look: the face it asks for, italic and without
// smoothing, on character cells 27 rows high, in aqua.

#include "platform/raster/canvas.h"

namespace zekra {

// Gives the canvas the window's font and text colour; the brush stays the
// window colour the canvas has. The face, slow to fit, is fitted when the
// canvas first draws or measures text, unless a fit started before is done.
void setWindowFont(Canvas& canvas);

// Sizes the face on a thread of its own (its first loading is slow), for
// the canvases to take. Call once the application object exists and the
// face names are mapped to installed faces.
void startFittingWindowFont();

}  // namespace zekra
