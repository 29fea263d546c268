#pragma once
// 32-bit sums that wrap instead of overflowing, for the counters and
// positions that a very long game could push past the signed range.

#include <cstdint>

namespace zekra {

constexpr std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace zekra
