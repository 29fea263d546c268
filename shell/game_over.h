#pragma once
// The game-over sequence of the frame that loses the last life.

namespace zekra {

void runGameOver();

}  // namespace zekra
