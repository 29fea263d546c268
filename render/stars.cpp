#include "render/stars.h"

namespace zekra {

void initStars() {}
void drawStars() {}

}  // namespace zekra
