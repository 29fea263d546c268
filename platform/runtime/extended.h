#pragma once
// Extended precision in software: the x86 80-bit real (a 64-bit significand
// with its leading 1 explicit, a 15-bit exponent biased by 16383, the sign
// above it), with the x87's results for the operations the game performs.
//
// WebAssembly has no such type (its long double is a 128-bit format that
// rounds differently), so the game's reals compute here, in integers, and
// give the same bits on every machine.
//
// Arithmetic rounds to nearest, ties to even, as the x87 does at its default
// precision. It covers normal numbers and zero; results beyond the range of
// the format become infinity, results below it zero (the game's values stay
// between 2^-70 and 2^32).

#include <compare>
#include <cstdint>

namespace zekra {

class Extended {
public:
    static constexpr int kBias = 16383;

    constexpr Extended() = default;
    explicit Extended(std::int64_t value);

    // The raw bits; `exponent` is biased and may be 0 (zero, denormals) or
    // 0x7FFF (infinities, NaNs): the six-byte real's store looks at them.
    static constexpr Extended fromBits(bool negative, std::uint16_t exponent, std::uint64_t significand)
    {
        Extended e;
        e.significand_ = significand;
        e.signAndExponent_ = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent & 0x7FFF));
        return e;
    }
    // numerator / denominator, rounded once.
    static Extended ratio(std::int64_t numerator, std::int64_t denominator);

    bool negative() const { return (signAndExponent_ & 0x8000) != 0; }
    std::uint16_t exponent() const { return signAndExponent_ & 0x7FFF; }
    std::uint64_t significand() const { return significand_; }
    bool isZero() const { return exponent() == 0 && significand_ == 0; }

    friend Extended operator+(const Extended& a, const Extended& b);
    friend Extended operator-(const Extended& a, const Extended& b);
    friend Extended operator*(const Extended& a, const Extended& b);
    friend Extended operator/(const Extended& a, const Extended& b);
    Extended operator-() const { return fromBits(!negative(), exponent(), significand_); }

    // Numeric order; -0 equals +0.
    friend std::partial_ordering operator<=>(const Extended& a, const Extended& b);
    friend bool operator==(const Extended& a, const Extended& b) { return (a <=> b) == 0; }

    // The nearest integer, an exact half going to the even neighbour; values
    // outside the 32-bit range give INT32_MIN, as the x87's store does.
    std::int32_t roundToInt32() const;

    // Identical bits (unlike ==, which makes -0 equal to +0).
    bool sameBits(const Extended& other) const
    {
        return significand_ == other.significand_ && signAndExponent_ == other.signAndExponent_;
    }

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

// Sine and cosine of an angle in radians, rounded to nearest from more than
// 120 good bits. Exact reduction by a 256-bit pi/2 for |x| below 2^24.
Extended sine(const Extended& x);
Extended cosine(const Extended& x);

}  // namespace zekra
