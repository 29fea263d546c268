#pragma once
// The trace line of one play frame, read from the world after the frame's
// counters.

#include <cstdint>
#include <string>

namespace zekra::replay {

// Appends "frame score lives ... objCount" and one group per live slot,
// with a line break. effect is the file playEffects would play, or nullptr.
void appendTraceLine(std::string& out, std::int32_t frame, const char* effect);

}  // namespace zekra::replay
