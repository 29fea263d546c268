#pragma once
// Random operands for comparing Extended with the machine's long double,
// biased toward what the game computes with: the exponents of its phases,
// steps, amplitudes and products, six-byte reals, small integers, and
// significands at and beside the rounding ties.

#include <cstdint>
#include <random>

#include "platform/runtime/real.h"
#include "platform/runtime/real48.h"

namespace zekra::testing_extended {

// Operands per operation: ZEKRA_EXTENDED_OPERANDS, or two million.
long operandCount();

class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    long double any();
    // A pair whose exponents are close, for cancellations and carries.
    std::pair<long double, long double> pair();
    // A six-byte real in [2^-40, 256), as the phases are.
    Real48 phase();

    std::mt19937_64& random() { return random_; }

private:
    std::uint64_t significand();
    std::mt19937_64 random_;
};

bool sameBits(long double a, const Extended& b);

}  // namespace zekra::testing_extended
