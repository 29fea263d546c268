#pragma once
// The working precision of the game's reals: Extended, the x87's 80-bit
// results computed in integers, so that every build gives the same bits.
// ZEKRA_SOFT_REAL=0 (native x86 only) computes with the machine's long
// double instead, for comparing the two.

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/runtime/extended.h"

#if LDBL_MANT_DIG == 64
#define ZEKRA_X87_LONG_DOUBLE 1
#include <bit>
#else
#define ZEKRA_X87_LONG_DOUBLE 0
#endif

#ifndef ZEKRA_SOFT_REAL
#define ZEKRA_SOFT_REAL 1
#endif
#if !ZEKRA_SOFT_REAL && !ZEKRA_X87_LONG_DOUBLE
#error "without the software extended type the machine's long double must be the x87's"
#endif

namespace zekra {

#if ZEKRA_X87_LONG_DOUBLE
namespace real_detail {
struct NativeBits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t padding[3];
};
}  // namespace real_detail

inline Extended fromNative(long double value)
{
    const auto bits = std::bit_cast<real_detail::NativeBits>(value);
    return Extended::fromBits((bits.signAndExponent & 0x8000) != 0, bits.signAndExponent & 0x7FFF, bits.significand);
}

inline long double toNative(const Extended& value)
{
    real_detail::NativeBits bits{};
    bits.significand = value.significand();
    bits.signAndExponent = static_cast<std::uint16_t>((value.negative() ? 0x8000 : 0) | value.exponent());
    return std::bit_cast<long double>(bits);
}
inline long double toNative(long double value)
{
    return value;
}
#endif

#if ZEKRA_SOFT_REAL
// Difference 62: the game's reals in software, in every build.
using Real = Extended;
inline Real toReal(const Extended& value)
{
    return value;
}
inline Real realSine(const Real& x)
{
    return sine(x);
}
inline Real realCosine(const Real& x)
{
    return cosine(x);
}
inline Real realRatio(std::int64_t numerator, std::int64_t denominator)
{
    return Extended::ratio(numerator, denominator);
}
inline std::int32_t roundHalfEven(const Extended& value)
{
    return value.roundToInt32();
}
#else
using Real = long double;
inline Real toReal(const Extended& value)
{
    return toNative(value);
}
inline Real realSine(Real x)
{
    return std::sin(x);
}
inline Real realCosine(Real x)
{
    return std::cos(x);
}
inline Real realRatio(std::int64_t numerator, std::int64_t denominator)
{
    return static_cast<long double>(numerator) / static_cast<long double>(denominator);
}
#endif

}  // namespace zekra
