#include "platform/runtime/real48.h"

#include <cmath>
#include <limits>

namespace zekra {

namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;

}  // namespace

Real48::Real48(long double value)
{
    if (value == 0.0L || std::isnan(value)) {
        return;  // all zero bytes
    }
    const bool negative = std::signbit(value);
    int exp2 = 0;
    // |value| = m * 2^exp2 with m in [0.5, 1); the stored form is 1.f * 2^(e - 129).
    const long double m = std::frexp(std::fabs(value), &exp2);
    // 40 significant bits; the 64-bit significand makes the scaling and the
    // rounding below exact.
    auto significand = static_cast<std::uint64_t>(std::round(std::ldexp(m, kFractionBits + 1)));
    int exponent = exp2 - 1 + kBias;
    if (significand == (std::uint64_t{1} << (kFractionBits + 1))) {  // carry out of the fraction
        significand >>= 1;
        ++exponent;
    }
    if (exponent <= 0) {
        return;  // underflow stores 0
    }
    if (exponent > 255 || std::isinf(value)) {  // beyond the format: keep the largest magnitude
        exponent = 255;
        significand = (std::uint64_t{1} << (kFractionBits + 1)) - 1;
    }
    const std::uint64_t fraction = significand - (std::uint64_t{1} << kFractionBits);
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
    fraction &= (std::uint64_t{1} << kFractionBits) - 1;  // drop the sign bit
    const std::uint64_t significand = fraction | (std::uint64_t{1} << kFractionBits);
    const long double magnitude =
        std::ldexp(static_cast<long double>(significand), bytes_[0] - kBias - kFractionBits);
    return (bytes_[5] & 0x80) != 0 ? -magnitude : magnitude;
}

Real48 Real48::fromBytes(const Bytes& bytes)
{
    Real48 r;
    r.bytes_ = bytes;
    return r;
}

}  // namespace zekra
