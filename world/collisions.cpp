#include "world/collisions.h"

namespace zekra {

void resolveCollisions() {}
void clearHitFlags() {}

}  // namespace zekra
