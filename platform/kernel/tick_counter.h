#pragma once
// The millisecond tick counter: 32 bits, wrapping, from a monotonic clock.
// Differences of two readings are taken modulo 2^32 and read as signed.

#include <cstdint>

namespace zekra {

std::uint32_t tickCount();

// Signed difference now - since of two tick readings.
inline std::int32_t tickDiff(std::uint32_t now, std::uint32_t since)
{
    return static_cast<std::int32_t>(now - since);
}

// Sleeps until the real counter next moves on (less than a millisecond);
// returns at once when a replaced clock drives the counter.
void sleepUntilNextTick();

// Test seam: only the tests call this.
// Replaces the clock behind tickCount (tests drive time by hand); nullptr
// restores the real clock.
using TickSource = std::uint32_t (*)();
void setTickSource(TickSource source);
// Whether a replaced clock drives the counter.
bool tickSourceReplaced();

}  // namespace zekra
