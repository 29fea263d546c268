// Sine and cosine of Extended, in integers: an exact reduction by pi/2 to
// |r| <= pi/4 in 256-bit fixed point, then the Taylor series of sin r / r and
// cos r in 128-bit fixed point, rounded once to 64 bits.

#include <array>
#include <cstdint>

#include "platform/runtime/extended.h"
#include "platform/runtime/extended_internal.h"

namespace zekra {

using namespace extended_detail;

namespace {

// Four 64-bit limbs, least significant first; two's complement.
struct U256 {
    std::array<std::uint64_t, 4> limb{};

    bool negative() const { return (limb[3] >> 63) != 0; }
};

U256 subtract(const U256& a, const U256& b)
{
    U256 out;
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const U128 d = U128{a.limb[i]} - b.limb[i] - borrow;
        out.limb[i] = static_cast<std::uint64_t>(d);
        borrow = static_cast<std::uint64_t>(d >> 64) != 0 ? 1 : 0;
    }
    return out;
}

U256 multiply(const U256& a, std::uint64_t k)
{
    U256 out;
    U128 carry = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const U128 p = U128{a.limb[i]} * k + carry;
        out.limb[i] = static_cast<std::uint64_t>(p);
        carry = p >> 64;
    }
    return out;
}

// value * 2^shift, for 0 <= shift < 192.
U256 shifted(std::uint64_t value, int shift)
{
    U256 out;
    const auto index = static_cast<std::size_t>(shift / 64);
    const int bits = shift % 64;
    out.limb[index] = value << bits;
    if (bits != 0) {
        out.limb[index + 1] = value >> (64 - bits);
    }
    return out;
}

// The top 128 bits from the leading one down, and how far it was shifted.
U128 leadingBits(const U256& a, int& shift)
{
    std::size_t top = 3;
    while (top > 0 && a.limb[top] == 0) {
        --top;
    }
    const U128 high = (U128{a.limb[top]} << 64) | (top > 0 ? a.limb[top - 1] : 0);
    const std::uint64_t below = top > 1 ? a.limb[top - 2] : 0;
    const int zeros = leadingZeros(high);
    shift = zeros + 64 * (3 - static_cast<int>(top));
    return zeros == 0 ? high : (high << zeros) | (below >> (64 - zeros));
}

U128 multiplyHigh(U128 a, U128 b)
{
    const U128 aHigh = a >> 64;
    const U128 aLow = static_cast<std::uint64_t>(a);
    const U128 bHigh = b >> 64;
    const U128 bLow = static_cast<std::uint64_t>(b);
    const U128 middle1 = aHigh * bLow;
    const U128 middle2 = aLow * bHigh;
    const U128 low = aLow * bLow;
    const U128 carry = ((low >> 64) + static_cast<std::uint64_t>(middle1) + static_cast<std::uint64_t>(middle2)) >> 64;
    return aHigh * bHigh + (middle1 >> 64) + (middle2 >> 64) + carry;
}

// pi/2 * 2^192, to the bit below 2^0.
constexpr U256 kHalfPi{{0x52049c1114cf98e8, 0x898cc51701b839a2, 0x921fb54442d18469, 0x0000000000000001}};
// 2/pi * 2^62, for choosing the nearest multiple.
constexpr std::uint64_t kTwoOverPi = 0x28be60db9391054a;
constexpr int kTerms = 18;

// 1/n! for the odd (sine) or even (cosine) n, times 2^127.
constexpr std::array<U128, kTerms> factorialReciprocals(int first)
{
    std::array<U128, kTerms> table{};
    U128 value = U128{1} << 127;
    int n = 1;
    for (int i = 0; i < kTerms; ++i) {
        for (; n <= first + 2 * i; ++n) {
            value /= static_cast<unsigned>(n);
        }
        table[static_cast<std::size_t>(i)] = value;
    }
    return table;
}

constexpr std::array<U128, kTerms> kSineTerms = factorialReciprocals(1);
constexpr std::array<U128, kTerms> kCosineTerms = factorialReciprocals(0);

// sum over n of (-u)^n * terms[n], u = square / 2^128, by Horner's rule; the
// terms fall fast enough that every partial sum stays positive.
U128 series(const std::array<U128, kTerms>& terms, U128 square)
{
    U128 sum = terms[kTerms - 1];
    for (int i = kTerms - 2; i >= 0; --i) {
        sum = terms[static_cast<std::size_t>(i)] - multiplyHigh(square, sum);
    }
    return sum;
}

// |x| = r + quadrant * pi/2: r = sign * bits * 2^(exponent - 127), bits
// normalised, |r| <= pi/4 and a little.
struct Reduced {
    bool negative = false;
    std::int32_t exponent = 0;
    U128 bits = 0;
    unsigned quadrant = 0;
};

Reduced reduce(const Unpacked& x)
{
    Reduced out;
    if (x.exponent < -1) {  // below 1/2: nothing to take off
        out.exponent = x.exponent;
        out.bits = U128{x.significand} << 64;
        return out;
    }
    // |x| * 2^192 exactly: the significand moved up by exponent + 129.
    const U256 scaled = shifted(x.significand, x.exponent + 129);
    const U128 top = U128{x.significand} >> (63 - 32 - x.exponent);  // |x| * 2^32
    const auto k = static_cast<std::uint64_t>((top * kTwoOverPi + (U128{1} << 93)) >> 94);
    U256 r = subtract(scaled, multiply(kHalfPi, k));
    if (r.negative()) {
        out.negative = true;
        r = subtract(U256{}, r);
    }
    int shift = 0;
    out.bits = leadingBits(r, shift);
    out.exponent = 255 - shift - 192;
    out.quadrant = static_cast<unsigned>(k & 3);
    return out;
}

Extended sineOfReduced(const Reduced& r)
{
    // u = r^2 * 2^128 = (bits^2 / 2^128) * 2^(2 exponent + 2), exponent <= -1.
    const int shift = -2 * r.exponent - 2;
    const U128 square = shift >= 128 ? 0 : multiplyHigh(r.bits, r.bits) >> shift;
    const U128 ratio = series(kSineTerms, square);  // sin r / r * 2^127
    return pack(r.negative, r.exponent + 1, multiplyHigh(r.bits, ratio));
}

Extended cosineOfReduced(const Reduced& r)
{
    const int shift = -2 * r.exponent - 2;
    const U128 square = shift >= 128 ? 0 : multiplyHigh(r.bits, r.bits) >> shift;
    return pack(false, 0, series(kCosineTerms, square));
}

bool outsideRange(const Extended& x)
{
    return x.exponent() >= Extended::kBias + 24 || x.exponent() == 0x7FFF;
}

const Extended kNaN = Extended::fromBits(true, 0x7FFF, 0xC000000000000000);

}  // namespace

Extended sine(const Extended& x)
{
    if (x.isZero()) {
        return x;
    }
    if (outsideRange(x)) {
        return kNaN;
    }
    const Reduced r = reduce(unpack(x));
    const Extended value = (r.quadrant & 1) == 0 ? sineOfReduced(r) : cosineOfReduced(r);
    return (r.quadrant >= 2) != x.negative() ? -value : value;
}

Extended cosine(const Extended& x)
{
    if (x.isZero()) {
        return Extended(1);
    }
    if (outsideRange(x)) {
        return kNaN;
    }
    Reduced r = reduce(unpack(x));
    if ((r.quadrant & 1) == 0) {
        const Extended value = cosineOfReduced(r);
        return r.quadrant == 2 ? -value : value;
    }
    // cos(r + pi/2) = -sin r, cos(r + 3 pi/2) = sin r.
    const Extended value = sineOfReduced(r);
    return r.quadrant == 1 ? -value : value;
}

}  // namespace zekra
