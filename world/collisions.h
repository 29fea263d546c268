#pragma once
// Contacts, damage, kills, power-ups, the ship's death and its return.

namespace zekra {

void resolveCollisions();
void clearHitFlags();

}  // namespace zekra
