#pragma once
// The six-byte real of the game's phases and wave values.
//
// Byte 0 is the exponent biased by 129 (0 means the value 0); bytes 1 to 5
// hold a 39-bit fraction, least significant byte first, with the sign in the
// top bit of byte 5. Arithmetic is done in x86 extended precision; only a
// store into a Real48 rounds (to 40 significant bits, ties away from zero).

#include <array>
#include <cstdint>

namespace zekra {

class Real48 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real48() = default;
    // Implicit both ways on purpose: game code reads like the arithmetic it
    // performs, e.g. `phase = phase + phaseStep;` rounds exactly once, on the store.
    Real48(long double value);  // NOLINT(google-explicit-constructor)
    operator long double() const;  // NOLINT(google-explicit-constructor)

    static Real48 fromBytes(const Bytes& bytes);
    const Bytes& bytes() const { return bytes_; }

    friend bool operator==(const Real48&, const Real48&) = default;

private:
    Bytes bytes_{};
};

}  // namespace zekra
