#include "platform/runtime/real48.h"

#include <bit>
#include <limits>

namespace zekra {

namespace {

// Both conversions work on the bits of x86 extended precision: a 64-bit
// significand with its leading 1 explicit, a 15-bit exponent biased by
// 16383 and the sign above it.
static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) == 16,
              "long double must be x86 extended precision");

struct Extended {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t padding[3];
};

constexpr int kBias = 129;
constexpr int kExtendedBias = 16383;
constexpr int kFractionBits = 39;
constexpr int kDroppedBits = 64 - (kFractionBits + 1);  // below the 40 kept
constexpr std::uint64_t kLeadingOne = std::uint64_t{1} << kFractionBits;
constexpr std::uint16_t kExtendedExponentMask = 0x7FFF;

}  // namespace

Real48::Real48(long double value)
{
    const auto bits = std::bit_cast<Extended>(value);
    const int extendedExponent = bits.signAndExponent & kExtendedExponentMask;
    const bool negative = (bits.signAndExponent & 0x8000) != 0;
    if (extendedExponent == kExtendedExponentMask) {
        if ((bits.significand << 1) != 0) {
            return;  // NaN stores 0
        }
        // Infinity: beyond the format, the largest magnitude below.
    }
    if (extendedExponent == 0 || (bits.significand >> 63) == 0) {
        return;  // zero, or far below 2^-128 (denormals): stores 0
    }
    // 40 significant bits, rounded to nearest with ties away from zero: the
    // first dropped bit decides.
    std::uint64_t significand = bits.significand >> kDroppedBits;
    significand += (bits.significand >> (kDroppedBits - 1)) & 1;
    int exponent = extendedExponent - kExtendedBias + kBias;
    if (significand == kLeadingOne << 1) {  // carry out of the fraction
        significand >>= 1;
        ++exponent;
    }
    if (exponent <= 0) {
        return;  // underflow stores 0
    }
    if (exponent > 255 || extendedExponent == kExtendedExponentMask) {
        exponent = 255;
        significand = (kLeadingOne << 1) - 1;
    }
    const std::uint64_t fraction = significand - kLeadingOne;
    bytes_[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 0; i < 5; ++i) {
        bytes_[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    }
    if (negative) {
        bytes_[5] |= 0x80;
    }
}

Real48::operator long double() const
{
    if (bytes_[0] == 0) {
        return 0.0L;
    }
    std::uint64_t fraction = 0;
    for (int i = 4; i >= 0; --i) {
        fraction = (fraction << 8) | bytes_[1 + i];
    }
    fraction &= kLeadingOne - 1;  // drop the sign bit
    Extended bits{};
    bits.significand = (fraction | kLeadingOne) << kDroppedBits;
    bits.signAndExponent = static_cast<std::uint16_t>(bytes_[0] - kBias + kExtendedBias);
    if ((bytes_[5] & 0x80) != 0) {
        bits.signAndExponent |= 0x8000;
    }
    return std::bit_cast<long double>(bits);
}

Real48 Real48::fromBytes(const Bytes& bytes)
{
    Real48 r;
    r.bytes_ = bytes;
    return r;
}

}  // namespace zekra
