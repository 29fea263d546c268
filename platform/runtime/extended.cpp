/*
 * Carries out arithmetic, ordering and integer rounding for Extended with integers alone. The
 * operators settle zeros and signs first, unpack the operands, combine the significands in 128
 * bits and leave normalising and rounding to pack, so a result is rounded once. For that to be
 * correct, an operation must hand over its exact bits or fold the lost ones into bit 0. Operands
 * are taken to be normal numbers or zero.
 */
#include "platform/runtime/extended.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/runtime/extended_internal.h"

namespace zekra {

namespace extended_detail {

Extended pack(bool negative, std::int32_t exponent, U128 bits)
{
    // Zero has no leading one: the shift below would be by 128, which is undefined for this type.
    if (bits == 0) {
        return Extended::fromBits(negative, 0, 0);
    }
    // Moves the leading one to bit 127. Extended(1) arrives as 2^64 with exponent 63; the shift of
    // 63 leaves exponent 0, stored as 16383.
    const int shift = leadingZeros(bits);
    bits <<= shift;
    exponent -= shift;
    auto significand = static_cast<std::uint64_t>(bits >> 64);
    const auto rest = static_cast<std::uint64_t>(bits);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    // The low half decides the rounding: above one half goes up, and an exact half goes up when
    // the significand is odd.
    if (rest > kHalf || (rest == kHalf && (significand & 1) != 0)) {
        if (++significand == 0) {  // carry out of the significand
            significand = kHalf;
            ++exponent;
        }
    }
    // The range is tested after rounding, because the carry above may have raised the exponent.
    const std::int32_t biased = exponent + Extended::kBias;
    if (biased >= 0x7FFF) {
        return Extended::fromBits(negative, 0x7FFF, kHalf);
    }
    if (biased <= 0) {
        return Extended::fromBits(negative, 0, 0);
    }
    return Extended::fromBits(negative, static_cast<std::uint16_t>(biased), significand);
}

Unpacked unpack(const Extended& x)
{
    return {x.negative(), static_cast<std::int32_t>(x.exponent()) - Extended::kBias, x.significand()};
}

}  // namespace extended_detail

using namespace extended_detail;

namespace {

// Shifts right, folding what falls out into the lowest bit: enough to round
// correctly as long as the rounding position stays above it.
U128 shiftRightSticky(U128 value, int shift)
{
    if (shift <= 0) {
        return value;
    }
    // C++ leaves a shift by the full width undefined, so here the whole value collapses into the
    // sticky bit. For smaller shifts, 0b1011 moved by 2 gives 0b10, and the lost 0b11 makes it
    // 0b11.
    if (shift >= 128) {
        return value != 0 ? 1 : 0;
    }
    const U128 lost = value & ((U128{1} << shift) - 1);
    return (value >> shift) | (lost != 0 ? 1 : 0);
}

// a + b when both have the same sign, |a| - |b| otherwise, with |a| >= |b|.
Extended addMagnitudes(const Unpacked& a, const Unpacked& b, bool subtract)
{
    // Two bits of headroom above the significand, 62 below it for rounding.
    const U128 big = U128{a.significand} << 62;
    // Up to a distance of 62 nothing is lost. Beyond that, subtracting so small a value costs the
    // sum at most one leading bit, so the sticky bit stays well below the rounding position.
    const U128 small = shiftRightSticky(U128{b.significand} << 62, a.exponent - b.exponent);
    const U128 sum = subtract ? big - small : big + small;
    if (sum == 0) {
        return Extended{};  // an exact cancellation is +0 when rounding to nearest
    }
    // bits value sum * 2^(exponent - 125); pack's exponent counts from bit 127.
    return pack(a.negative, a.exponent + 2, sum);
}

// Comparing exponents first is valid because a normal significand has its top bit set.
bool magnitudeLess(const Unpacked& a, const Unpacked& b)
{
    return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

Extended add(const Extended& x, const Extended& y)
{
    if (x.isZero()) {
        // -0 + -0 stays -0; -0 + +0 is +0.
        return y.isZero() ? Extended::fromBits(x.negative() && y.negative(), 0, 0) : y;
    }
    if (y.isZero()) {
        return x;
    }
    Unpacked a = unpack(x);
    Unpacked b = unpack(y);
    // The larger magnitude goes first so that the shift distance is not negative, the subtraction
    // cannot wrap and the result takes the right sign: 1 - 3 becomes -3 and 1, giving -2.
    if (magnitudeLess(a, b)) {
        std::swap(a, b);
    }
    return addMagnitudes(a, b, a.negative != b.negative);
}

}  // namespace

Extended::Extended(std::int64_t value)
{
    if (value == 0) {
        return;
    }
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also covers INT64_MIN, whose magnitude 2^63 does not fit the
    // signed type.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    *this = pack(negative, 63, U128{magnitude} << 64);
}

Extended Extended::ratio(std::int64_t numerator, std::int64_t denominator)
{
    // Both conversions are exact, since a 64-bit magnitude fits the significand; the division is
    // the one step that rounds.
    return Extended(numerator) / Extended(denominator);
}

Extended operator+(const Extended& a, const Extended& b)
{
    return add(a, b);
}

Extended operator-(const Extended& a, const Extended& b)
{
    return add(a, -b);
}

Extended operator*(const Extended& x, const Extended& y)
{
    const bool negative = x.negative() != y.negative();
    if (x.isZero() || y.isZero()) {
        return Extended::fromBits(negative, 0, 0);
    }
    const Unpacked a = unpack(x);
    const Unpacked b = unpack(y);
    // The product of two significands has its top bit at 127 or 126.
    return pack(negative, a.exponent + b.exponent + 1, U128{a.significand} * b.significand);
}

Extended operator/(const Extended& x, const Extended& y)
{
    const bool negative = x.negative() != y.negative();
    if (y.isZero()) {
        // Infinity, or the x87's default NaN for 0 / 0.
        return x.isZero() ? Extended::fromBits(true, 0x7FFF, 0xC000000000000000)
                          : Extended::fromBits(negative, 0x7FFF, 1ull << 63);
    }
    if (x.isZero()) {
        return Extended::fromBits(negative, 0, 0);
    }
    const Unpacked a = unpack(x);
    const Unpacked b = unpack(y);
    const U128 numerator = U128{a.significand} << 64;
    // This quotient can have as few as 64 bits, which leaves nothing to round with; hence the
    // extra bits below.
    U128 quotient = numerator / b.significand;
    U128 remainder = numerator % b.significand;
    // Two more quotient bits, and a sticky bit from what remains.
    for (int i = 0; i < 2; ++i) {
        remainder <<= 1;
        quotient <<= 1;
        // The remainder was below the divisor before doubling, so one subtraction is enough.
        if (remainder >= b.significand) {
            remainder -= b.significand;
            quotient |= 1;
        }
    }
    quotient = (quotient << 1) | (remainder != 0 ? 1 : 0);
    // quotient = a/b * 2^67 (its last bit sticky), a/b in (1/2, 2).
    return pack(negative, a.exponent - b.exponent + 127 - 67, quotient);
}

std::partial_ordering operator<=>(const Extended& x, const Extended& y)
{
    // Must come before the sign test, which would otherwise put -0 below +0.
    if (x.isZero() && y.isZero()) {
        return std::partial_ordering::equivalent;
    }
    if (x.negative() != y.negative()) {
        return x.negative() ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    const Unpacked a = unpack(x);
    const Unpacked b = unpack(y);
    std::partial_ordering magnitude = std::partial_ordering::equivalent;
    if (x.isZero() || y.isZero()) {
        magnitude = x.isZero() ? std::partial_ordering::less : std::partial_ordering::greater;
    } else if (a.exponent != b.exponent) {
        magnitude = a.exponent < b.exponent ? std::partial_ordering::less : std::partial_ordering::greater;
    } else if (a.significand != b.significand) {
        magnitude = a.significand < b.significand ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    if (!x.negative()) {
        return magnitude;
    }
    // Between negatives the larger magnitude is the smaller number: -3 against -2 turns greater
    // into less.
    return magnitude == std::partial_ordering::less      ? std::partial_ordering::greater
           : magnitude == std::partial_ordering::greater ? std::partial_ordering::less
                                                         : magnitude;
}

std::int32_t Extended::roundToInt32() const
{
    constexpr std::int32_t kIndefinite = std::numeric_limits<std::int32_t>::min();
    if (isZero()) {
        return 0;
    }
    const Unpacked a = unpack(*this);
    if (a.exponent < -1) {
        return 0;  // below one half
    }
    // Exponent 31 passes because -2^31 is representable. Infinities and NaNs unpack to 16384 and
    // end here.
    if (a.exponent > 31) {
        return kIndefinite;
    }
    // value = significand * 2^(exponent - 63): whole part and the fraction's bits.
    const int fractionBits = 63 - a.exponent;
    // The whole part lands in the upper 64 bits and the fraction in the lower. For 2.5 they are 2
    // and exactly kHalf, so the even 2 stays; 3.5 goes to 4.
    const U128 wide = U128{a.significand} << 64 >> fractionBits;
    auto whole = static_cast<std::uint64_t>(wide >> 64);
    const auto fraction = static_cast<std::uint64_t>(wide);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    if (fraction > kHalf || (fraction == kHalf && (whole & 1) != 0)) {
        ++whole;
    }
    if (a.negative) {
        return whole <= 0x80000000u ? static_cast<std::int32_t>(0 - static_cast<std::int64_t>(whole)) : kIndefinite;
    }
    // Checked after rounding: 2147483647.5 rounds up to 2147483648 and gives kIndefinite.
    return whole <= 0x7FFFFFFFu ? static_cast<std::int32_t>(whole) : kIndefinite;
}

}  // namespace zekra
