/*
 * Draws test operands from one seeded engine. significand() supplies 64-bit patterns that any()
 * and pair() scale by an exponent, while phase() fills the bytes of a six-byte real directly. The
 * calls share the engine's state, so their order decides the values, and one more draw anywhere
 * changes those after it.
 */
#include "tests/extended/operands.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace zekra::testing_extended {

long operandCount()
{
    const char* value = std::getenv("ZEKRA_EXTENDED_OPERANDS");
    // std::stol throws when the text does not start with a number, which includes an empty
    // setting.
    return value != nullptr ? std::stol(value) : 2'000'000;
}

bool sameBits(long double a, const Extended& b)
{
    return fromNative(a).sameBits(b);
}

std::uint64_t Operands::significand()
{
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    // The top bit is set so that the significand is normalized, in [2^63, 2^64); the cases below
    // keep it set.
    const std::uint64_t bits = random_() | kTop;
    switch (random_() % 8) {
    case 0: return bits & ~((std::uint64_t{1} << 24) - 1);  // a six-byte real
    case 1: return kTop | (random_() % 64);                 // just above a power of two
    case 2: return ~std::uint64_t{0} - (random_() % 64);    // just below one
    case 3: return (bits & ~std::uint64_t{0xFF}) | 0x80;    // halves and near halves below
    default: return bits;
    }
}

long double Operands::any()
{
    const int kind = static_cast<int>(random_() % 16);
    if (kind == 0) {
        return static_cast<long double>(static_cast<std::int32_t>(random_() % 2001) - 1000);
    }
    if (kind == 1) {
        return static_cast<long double>(static_cast<std::uint32_t>(random_())) / 4294967296.0L;
    }
    // The game's values lie between 2^-70 and 2^32; a few reach further.
    const int exponent = kind == 2 ? static_cast<int>(random_() % 2000) - 1000 : static_cast<int>(random_() % 103) - 70;
    // Dividing by 2^63 brings the significand into [1, 2), so the magnitude lies in [2^exponent,
    // 2^(exponent + 1)).
    const long double magnitude = std::ldexp(static_cast<long double>(significand()), exponent - 63);
    return (random_() & 1) != 0 ? -magnitude : magnitude;
}

std::pair<long double, long double> Operands::pair()
{
    const long double a = any();
    if (random_() % 2 == 0) {
        return {a, any()};
    }
    int exponent = 0;
    std::frexp(a, &exponent);
    // frexp scales to [0.5, 1), hence the 64 below instead of 63. The offset runs from -65 to 65,
    // just past the significand's width, so the smaller operand may affect only the rounding.
    const int near = exponent + static_cast<int>(random_() % 131) - 65;
    long double b = std::ldexp(static_cast<long double>(significand()), near - 64);
    if (random_() % 2 == 0) {
        b = -b;
    }
    return {a, b};
}

Real48 Operands::phase()
{
    const std::uint64_t f = random_();
    Real48::Bytes bytes{};
    // Most in [2^-8, 256), where the phases run; some as small as a step can be.
    const int exponent =
        random_() % 4 != 0 ? 129 - 8 + static_cast<int>(random_() % 16) : 129 - 40 + static_cast<int>(random_() % 32);
    bytes[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 1; i < 6; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(f >> (8 * i));
    }
    // Clears the sign bit, so the phase is positive.
    bytes[5] &= 0x7F;
    return Real48::fromBytes(bytes);
}

}  // namespace zekra::testing_extended
