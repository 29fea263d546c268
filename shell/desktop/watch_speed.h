#pragma once
// The speeds of a watched game, as the command line (--speed) and the
// watch's keys and menu name them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zekra {

// In quarters of the game's own pace: 1/4x to 8x.
inline constexpr std::array<int, 6> kWatchSpeeds{1, 2, 4, 8, 16, 32};
inline constexpr int kNormalWatchSpeed = 2;  // 1x

// "1/4", "0.25", "1/2", "0.5", "1", "2", "4" or "8" (an "x" after it is
// fine): the index of that speed.
std::optional<int> watchSpeedOf(std::string_view text);
// "1/4x" ... "8x".
std::string watchSpeedName(int index);

}  // namespace zekra
