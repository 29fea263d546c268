#pragma once
// A hook of the end-to-end tests, built only with ZEKRA_TEST_HOOKS (the
// program players get has none) and off unless both variables are set:
// ZEKRA_TEST_HOLD_FRAMES lists play frames by number ("40,80,120") and
// ZEKRA_TEST_HOLD_FILE names a file. Each of those frames, once presented,
// is put on the screen, its number is written to the file, and the game
// holds, handling messages, until the file is removed (a minute at most),
// so that a screenshot shows exactly that frame.

#include <cstdint>

namespace zekra {

#if ZEKRA_TEST_HOOKS
void holdPresentedFrame(std::int32_t frame);
#else
inline void holdPresentedFrame(std::int32_t) {}
#endif

}  // namespace zekra
