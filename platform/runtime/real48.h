#pragma once
// The six-byte real of the game's phases and wave values.
//
// Byte 0 is the exponent biased by 129 (0 means the value 0); bytes 1 to 5
// hold a 39-bit fraction, least significant byte first, with the sign in the
// top bit of byte 5. Arithmetic is done in x86 extended precision; only a
// store into a Real48 rounds (to 40 significant bits, ties away from zero).

#include <array>
#include <cstdint>

#include "platform/runtime/real.h"
#include "platform/runtime/rounding.h"

namespace zekra {

class Real48 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real48() = default;
    // Implicit on purpose: game code reads like the arithmetic it performs,
    // e.g. `phase = phase.real() + phaseStep.real();` rounds once, on the store.
    Real48(const Extended& value);  // NOLINT(google-explicit-constructor)
    Extended extended() const;
    Real real() const { return toReal(extended()); }

#if ZEKRA_X87_LONG_DOUBLE
    // The machine's own extended reals, for the tests and tools that
    // compute with them.
    Real48(long double value) : Real48(fromNative(value)) {}  // NOLINT(google-explicit-constructor)
    operator long double() const
    {
        return toNative(extended());
    }  // NOLINT(google-explicit-constructor)
#endif

    static Real48 fromBytes(const Bytes& bytes);
    const Bytes& bytes() const
    {
        return bytes_;
    }

    friend bool operator==(const Real48&, const Real48&) = default;

private:
    Bytes bytes_{};
};

// The nearest integer to the stored value, halves to even.
inline std::int32_t roundHalfEven(const Real48& value)
{
    return roundHalfEven(value.real());
}

}  // namespace zekra
