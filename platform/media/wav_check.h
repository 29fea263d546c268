#pragma once
// A look at a WAV effect's header before it is decoded: the decoder
// converts it to the mixer's rate and channels in memory, so a header that
// claims one sample a second would cost gigabytes and seconds of the frame
// loop.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zekra::media {

// The longest effect played, at the mixer's rate.
inline constexpr int longestEffectSeconds = 30;

// Why the effect must not be decoded, or nothing when it may be (a header
// the decoder will refuse by itself is left to it).
std::optional<std::string> wavRefusal(std::span<const std::uint8_t> bytes);

}  // namespace zekra::media
