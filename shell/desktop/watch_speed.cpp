/*
 * Turns speed names into indexes of kWatchSpeeds and back, through two tables that must keep that
 * array's order.
 */
#include "shell/desktop/watch_speed.h"

#include <algorithm>

namespace zekra {

std::optional<int> watchSpeedOf(std::string_view text)
{
    // Only one "x" is dropped: "0.5x" gives 1, while "2xx" matches nothing.
    if (text.ends_with('x')) {
        text.remove_suffix(1);
    }
    static constexpr std::array<std::array<std::string_view, 2>, kWatchSpeeds.size()> kNames{
        {{"1/4", "0.25"}, {"1/2", "0.5"}, {"1", "1"}, {"2", "2"}, {"4", "4"}, {"8", "8"}}};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (text == kNames[i][0] || text == kNames[i][1]) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::string watchSpeedName(int index)
{
    static constexpr std::array<const char*, kWatchSpeeds.size()> kNames{"1/4x", "1/2x", "1x", "2x", "4x", "8x"};
    // An index outside the table takes the nearer end: -1 gives "1/4x", 9 gives "8x".
    return kNames[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(kNames.size()) - 1))];
}

}  // namespace zekra
