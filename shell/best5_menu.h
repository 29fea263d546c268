#pragma once
// The menu command that shows the BEST 5 table at any time.

namespace zekra {

void showBest5FromMenu();

}  // namespace zekra
