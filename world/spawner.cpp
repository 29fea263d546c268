#include "world/spawner.h"

namespace zekra {

void spawnEnemies() {}
void dropPowerUp() {}

}  // namespace zekra
