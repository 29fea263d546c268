#pragma once
// The waving title and game-over pictures: the drawing of one wave frame.
// The frame tick paces the frames around it (the title waits before its
// rows, the game over after its columns) and shows End and Retry.

namespace zekra {

// The title picture into the back buffer at (0, 0).
void putTitleInBuffer();

// Buffer rows 0 to 58 onto the window at rows 100 to 158, each shifted
// sideways by its offset (amplitude 3), then the phase's wrap.
void waveTitle();

// Buffer columns 0 to 300 onto the window at columns 35 to 335, each
// shifted up or down by its offset (amplitude 4), then the phase's wrap.
void waveGameOver();

}  // namespace zekra
