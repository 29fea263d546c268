#pragma once
// The measures of the playfield in pixels, shared by the rules, the drawing
// and the main window.

#include <cstdint>

namespace zekra {

// The main window's client area, and the back buffer that matches it.
inline constexpr std::int32_t kClientWidth = 320;
inline constexpr std::int32_t kClientHeight = 420;

// The playfield: the rows the composition clears each frame. An object past
// its right or bottom edge is culled; rows 400 to 419 are never shown.
inline constexpr std::int32_t kPlayfieldWidth = kClientWidth;
inline constexpr std::int32_t kPlayfieldHeight = 400;

}  // namespace zekra
