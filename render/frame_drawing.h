#pragma once
// The drawing phases of a play frame: composition in the back buffer and
// presentation on the window.

#include <array>
#include <cstdint>
#include <functional>

#include "platform/raster/canvas.h"
#include "world/world_state.h"

namespace zekra {

// The playfield starts this many window rows below the top: the score band.
inline constexpr std::int32_t kPlayfieldTop = 35;

struct DirtyRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The window rectangles drawn by the previous presentation, in slot order.
struct DirtyRectList {
    std::array<DirtyRect, kObjectSlots> rects{};
    std::int32_t count = 0;
};

extern DirtyRectList dirtyRects;

// A client area without a window, made as the window's creation makes its
// own: the client-area size in black with the window's font, the back
// buffer, no rectangles drawn yet and the sheets prepared; it becomes the
// canvas the drawing draws on.
void prepareWindowlessClient(Canvas& client);

// Clears the back buffer's playfield and draws every live object into it:
// masked or XOR only by settings.fullSprites, a struck object as a white
// silhouette.
void composeFrame();

// Brings the composed frame onto the window: erases last frame's
// rectangles, copies this frame's, writes the score line, remembers the
// rectangles and draws the ready banner.
void presentFrame();

// While a request is set (the window's, asking to be shown soon) and play
// frames come unpaced (challenge mode, frameInterval 0) and without stars, a presentation
// is kept instead of drawn, and the request made. A newer frame takes the
// kept one's place; the window gets the newest, whole, when it is about to
// be shown (showPendingFrame) or drawn on by anyone else: it is then what
// presenting every frame would have made it. Empty: every frame is drawn.
void setFrameShowRequest(std::function<void()> request);
// Draws the kept presentation into the window, if there is one.
void showPendingFrame();

// A play frame's drawing in the window's order: composition, then `paced`
// (the frame pacing; the picture is finished in the back buffer but not yet
// shown), the stars when the background is on, and the presentation.
void drawPlayFrame(const std::function<void()>& paced);

}  // namespace zekra
