#pragma once
// The per-kind motion of every object, enemy fire, and the two-sheet
// animations.

namespace zekra {

void updateObjects();
void alternateSprites();

}  // namespace zekra
