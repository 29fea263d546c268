#include "render/frame_drawing.h"

namespace zekra {

void composeFrame() {}
void presentFrame() {}

}  // namespace zekra
