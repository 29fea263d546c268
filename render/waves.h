#pragma once
// The waving title and game-over pictures.

#include <functional>

namespace zekra {

// One title frame: title into the buffer, the 20 ms wait, the wave, lastTick.
void drawTitleWave();

// One game-over frame: shows End and Retry (through the callback), the wave,
// then the 25 ms wait and lastTick.
void drawGameOverWave(const std::function<void()>& showEndAndRetry);

}  // namespace zekra
