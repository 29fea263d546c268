#include "world/behaviours.h"

namespace zekra {

void updateObjects() {}
void alternateSprites() {}

}  // namespace zekra
