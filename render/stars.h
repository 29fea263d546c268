#pragma once
// The star field drawn straight onto the window behind the objects.

namespace zekra {

void initStars();
void drawStars();

}  // namespace zekra
