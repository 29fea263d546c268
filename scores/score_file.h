#pragma once
// The BEST 5 table and its 100-byte data file "VELKORA.dta".

#include <array>
#include <cstdint>

namespace zekra {

struct ScoreRecord {
    std::array<std::int32_t, 5> hiScore{};
    // Length byte, then up to 15 bytes of Shift-JIS text.
    std::array<std::array<std::uint8_t, 16>, 5> hiName{};
};

extern ScoreRecord scoreRecord;

// Raise IoError on a failed step.
void loadScores();
void saveScores();

}  // namespace zekra
