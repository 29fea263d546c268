#pragma once
// What the arithmetic and the sine of Extended share: 128-bit integers and
// the unpacked form.

#include <bit>
#include <cstdint>

#include "platform/runtime/extended.h"

namespace zekra::extended_detail {

__extension__ typedef unsigned __int128 U128;

inline int leadingZeros(U128 value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

// value = significand * 2^(exponent - 63), exponent unbiased.
struct Unpacked {
    bool negative;
    std::int32_t exponent;
    std::uint64_t significand;
};

Unpacked unpack(const Extended& x);

// Rounds value = bits * 2^(exponent - 127) to the nearest Extended, ties to
// even; bits need not be normalised. Whatever lies below bit 0 must already
// be folded into it (a sticky bit).
Extended pack(bool negative, std::int32_t exponent, U128 bits);

}  // namespace zekra::extended_detail
