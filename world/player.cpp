#include "world/player.h"

namespace zekra {

void pressKey(std::uint16_t) {}
void releaseKey(std::uint16_t) {}
void updatePlayer() {}

}  // namespace zekra
