#include "platform/runtime/real48.h"

namespace zekra {

namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr int kDroppedBits = 64 - (kFractionBits + 1);  // below the 40 kept
constexpr std::uint64_t kLeadingOne = std::uint64_t{1} << kFractionBits;
constexpr std::uint16_t kExtendedExponentMask = 0x7FFF;

}  // namespace

Real48::Real48(const Extended& value)
{
    const int extendedExponent = value.exponent();
    const std::uint64_t bits = value.significand();
    if (extendedExponent == kExtendedExponentMask) {
        if ((bits << 1) != 0) {
            return;  // NaN stores 0
        }
        // Infinity: beyond the format, the largest magnitude below.
    }
    if (extendedExponent == 0 || (bits >> 63) == 0) {
        return;  // zero, or far below 2^-128 (denormals): stores 0
    }
    // 40 significant bits, rounded to nearest with ties away from zero: the
    // first dropped bit decides.
    std::uint64_t significand = bits >> kDroppedBits;
    significand += (bits >> (kDroppedBits - 1)) & 1;
    int exponent = extendedExponent - Extended::kBias + kBias;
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
    if (value.negative()) {
        bytes_[5] |= 0x80;
    }
}

Extended Real48::extended() const
{
    if (bytes_[0] == 0) {
        return Extended{};
    }
    std::uint64_t fraction = 0;
    for (int i = 4; i >= 0; --i) {
        fraction = (fraction << 8) | bytes_[1 + i];
    }
    fraction &= kLeadingOne - 1;  // drop the sign bit
    return Extended::fromBits((bytes_[5] & 0x80) != 0, static_cast<std::uint16_t>(bytes_[0] - kBias + Extended::kBias),
                              (fraction | kLeadingOne) << kDroppedBits);
}

Real48 Real48::fromBytes(const Bytes& bytes)
{
    Real48 r;
    r.bytes_ = bytes;
    return r;
}

}  // namespace zekra
