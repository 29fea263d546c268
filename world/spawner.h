#pragma once
// Arrivals from the top edge, the power-up drop and the spawn level.

namespace zekra {

void spawnEnemies();
void dropPowerUp();

}  // namespace zekra
