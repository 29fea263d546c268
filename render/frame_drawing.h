#pragma once
// The drawing phases of a play frame.

namespace zekra {

// Clears the back buffer's playfield and draws every live object into it.
void composeFrame();

// Brings the composed frame onto the window with the score line and the ready banner.
void presentFrame();

}  // namespace zekra
