/*
 * Checks the six-byte real format against known bytes and against a second, slower implementation.
 * Byte 0 is the exponent with 129 added, bytes 1 to 5 hold a 39-bit fraction with the lowest byte
 * first, and the top bit of byte 5 is the sign; the leading 1 is not stored. The reference
 * functions rebuild both conversions through frexp and ldexp, and the large tests compare every
 * result with them bit for bit. The last test covers a separate rounding to integers, whose rule
 * for ties differs from the one used when storing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/runtime/real48.h"
#include "platform/runtime/rounding.h"

namespace zekra {
namespace {

using Bytes = Real48::Bytes;

struct StoreCase {
    const char* what;
    long double value;
    Bytes bytes;
};

class Real48Store : public ::testing::TestWithParam<StoreCase> {};

TEST_P(Real48Store, ExactBytes)
{
    EXPECT_EQ(Real48(GetParam().value).bytes(), GetParam().bytes) << GetParam().what;
}

// A worked row: 22.0 is 1.375 * 2^4, so the exponent byte is 4 + 129 = 133, or 0x85, and the
// fraction 0.375 * 128 = 48 gives 0x30 in the top byte.
INSTANTIATE_TEST_SUITE_P(
    Each, Real48Store,
    ::testing::Values(StoreCase{"0.5", 0.5L, {0x80, 0, 0, 0, 0, 0}},
                      StoreCase{"3.0", 3.0L, {0x82, 0, 0, 0, 0, 0x40}},
                      StoreCase{"4.0", 4.0L, {0x83, 0, 0, 0, 0, 0}},
                      StoreCase{"22.0", 22.0L, {0x85, 0, 0, 0, 0, 0x30}},
                      StoreCase{"zero", 0.0L, {0, 0, 0, 0, 0, 0}},
                      // The extended constants, rounded up in their last bit.
                      StoreCase{"0.2", 0.2L, {0x7E, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
                      StoreCase{"0.1", 0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
                      StoreCase{"-3.0", -3.0L, {0x82, 0, 0, 0, 0, 0xC0}},
                      // Exactly halfway between two 40-bit significands: away from zero.
                      StoreCase{"1 + 2^-40", 1.0L + std::ldexp(1.0L, -40), {0x81, 1, 0, 0, 0, 0}},
                      StoreCase{"-(1 + 2^-40)", -(1.0L + std::ldexp(1.0L, -40)), {0x81, 1, 0, 0, 0, 0x80}},
                      StoreCase{"just below halfway", 1.0L + std::ldexp(1.0L, -40) - std::ldexp(1.0L, -63),
                                {0x81, 0, 0, 0, 0, 0}},
                      // Rounding up out of the fraction raises the exponent.
                      StoreCase{"2 - 2^-41", 2.0L - std::ldexp(1.0L, -41), {0x82, 0, 0, 0, 0, 0}},
                      // The smallest exponent that exists, and one below it.
                      StoreCase{"2^-128", std::ldexp(1.0L, -128), {0x01, 0, 0, 0, 0, 0}},
                      StoreCase{"2^-129 underflows", std::ldexp(1.0L, -129), {0, 0, 0, 0, 0, 0}}),
    [](const auto& test) {
        std::string name;
        for (const char* p = test.param.what; *p != '\0'; ++p) {
            // GoogleTest allows only letters, digits and underscores in these names and wants them
            // unique, so two labels must not differ in punctuation alone at the same position.
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(Real48, RepeatedStoredSumDriftsFromTheExactValue)
{
    // Every addition is stored, so the rounding error of 0.2 accumulates.
    Real48 sum = 0.0L;
    for (int i = 0; i < 59; ++i) {
        // The sum is cut to 40 significant bits on every pass. After 59 steps the lowest fraction
        // byte is 0xC6, where storing 11.8 directly would give 0xCD.
        sum = sum + 0.2L;
    }
    EXPECT_EQ(sum.bytes(), (Bytes{0x84, 0xC6, 0xCC, 0xCC, 0xCC, 0x3C}));
    EXPECT_LT(static_cast<long double>(sum), 11.8L);
    EXPECT_GT(static_cast<long double>(sum), 11.7999999999L);
}

TEST(Real48, LoadsItsBytesExactly)
{
    for (long double v : {0.5L, 22.0L, -3.0L, 0.2L, 1234.5678L, -1e-30L}) {
        const Real48 stored = v;
        // Loading must lose nothing, so storing the loaded value again has to give the same bytes,
        // even for 0.2, which was rounded the first time.
        EXPECT_EQ(Real48(static_cast<long double>(stored)), stored) << static_cast<double>(v);
    }
    // Exponent 0 means zero whatever the other bytes hold.
    EXPECT_EQ(static_cast<long double>(Real48::fromBytes({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})), 0.0L);
    // Exponent byte 0x81 means 2^0, and 0x40 in the top fraction byte adds one half.
    EXPECT_EQ(static_cast<long double>(Real48::fromBytes({0x81, 0, 0, 0, 0, 0x40})), 1.5L);
}

// The conversions as they were first written, through frexp, ldexp and
// rounding: the reference that the conversions from the bits must match.
Bytes referenceStore(long double value)
{
    Bytes bytes{};
    // Negative zero ends here as well and so loses its sign; the format keeps a single zero.
    if (value == 0.0L || std::isnan(value)) {
        return bytes;
    }
    int exp2 = 0;
    const long double m = std::frexp(std::fabs(value), &exp2);
    // frexp gives a magnitude from 0.5 up to 1, so this is an integer from 2^39 to 2^40.
    // std::round takes ties away from zero, and as the sign is added later, negative values round
    // the same way.
    auto significand = static_cast<std::uint64_t>(std::round(std::ldexp(m, 40)));
    // The format counts its significand from 1 to 2 and frexp from 0.5 to 1, hence the - 1. For
    // 0.5, exp2 is 0 and the result is 128, or 0x80.
    int exponent = exp2 - 1 + 129;
    // Rounding up can reach 2^40, one bit too many: 2 - 2^-41 becomes 2.0, with exponent byte
    // 0x82. This has to come before the range checks, because the carry can lift a value just
    // under 2^-128 from exponent 0 to 1, where it no longer underflows.
    if (significand == (std::uint64_t{1} << 40)) {
        significand >>= 1;
        ++exponent;
    }
    if (exponent <= 0) {
        return bytes;
    }
    // Too large a value is held at the greatest magnitude the format has, with all significand
    // bits set; there is no code for infinity.
    if (exponent > 255 || std::isinf(value)) {
        exponent = 255;
        significand = (std::uint64_t{1} << 40) - 1;
    }
    // Taking off the leading 1 leaves less than 2^39, so the top bit of byte 5 is free for the
    // sign.
    const std::uint64_t fraction = significand - (std::uint64_t{1} << 39);
    bytes[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 0; i < 5; ++i) {
        bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    }
    if (std::signbit(value)) {
        bytes[5] |= 0x80;
    }
    return bytes;
}

long double referenceLoad(const Bytes& bytes)
{
    if (bytes[0] == 0) {
        return 0.0L;
    }
    std::uint64_t fraction = 0;
    // Byte 5 is read first because it holds the highest bits. Its sign bit comes along and is
    // masked off afterwards.
    for (int i = 4; i >= 0; --i) {
        fraction = (fraction << 8) | bytes[1 + i];
    }
    fraction &= (std::uint64_t{1} << 39) - 1;
    const long double magnitude =
        std::ldexp(static_cast<long double>(fraction | (std::uint64_t{1} << 39)), bytes[0] - 129 - 39);
    return (bytes[5] & 0x80) != 0 ? -magnitude : magnitude;
}

// An extended value from its parts: a significand with its leading 1 and an
// unbiased exponent.
long double extended(bool negative, std::uint64_t significand, int exponent)
{
    // The leading 1 is bit 63, so a significand of 2^63 with exponent 0 gives 1.0.
    return (negative ? -1.0L : 1.0L) * std::ldexp(static_cast<long double>(significand), exponent - 63);
}

// Compares the ten bytes an x87 extended value occupies; the rest of a long double is padding with
// no set content. Unlike ==, this tells 0 from -0.
bool sameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// Ten million values over the whole range the format holds and past both
// its ends, with significands at and beside every rounding tie.
TEST(Real48, StoreFromTheBitsEqualsTheReferenceOnTenMillionValues)
{
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937_64 random(20240611);
    // Reaches past the exponents the format can hold, -128 to 126, to cover underflow and overflow
    // as well.
    std::uniform_int_distribution<int> exponents(-135, 132);
    std::uniform_int_distribution<int> anyExponent(-16382, 16383);
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    // Storing keeps 40 of 64 bits and drops the low 24, so 0x800000 is the exact tie. The others
    // are its two neighbours and the ends of the range.
    constexpr std::uint64_t kTail[] = {0, 1, 0x7FFFFF, 0x800000, 0x800001, 0xFFFFFF};
    long mismatches = 0;
    for (long n = 0; n < 10'000'000; ++n) {
        std::uint64_t significand = random() | kTop;
        // A quarter of the values get a random upper part with a chosen tail, and another quarter
        // an upper part of all ones, where rounding up carries into the exponent. The rest stay
        // random.
        if (n % 4 == 1) {
            significand = (significand & ~std::uint64_t{0xFFFFFF}) | kTail[n / 4 % 6];
        } else if (n % 4 == 2) {
            significand = ~std::uint64_t{0xFFFFFF} | kTail[n / 4 % 6];  // carries out of the fraction
        }
        // One value in 64 takes an exponent from the whole normal range of the extended type.
        const int exponent = n % 64 == 3 ? anyExponent(random) : exponents(random);
        const long double value = extended((random() & 1) != 0, significand, exponent);
        if (Real48(value).bytes() != referenceStore(value)) {
            ADD_FAILURE() << "store of " << static_cast<double>(value) << " (significand " << std::hex << significand
                          << std::dec << ", exponent " << exponent << ")";
            // Stops at the eleventh mismatch so that a general error does not print millions of
            // lines.
            if (++mismatches > 10) {
                return;
            }
        }
    }
}

TEST(Real48, LoadFromTheBitsEqualsTheReferenceOnTenMillionValues)
{
    std::mt19937_64 random(19950101);
    long mismatches = 0;
    for (long n = 0; n < 10'000'000; ++n) {
        const std::uint64_t r = random();
        Bytes bytes{};
        for (int i = 0; i < 6; ++i) {
            // Any six bytes are a valid input, including exponent 0 with other bytes set, which
            // must load as plain zero.
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(r >> (8 * i));
        }
        const long double loaded = Real48::fromBytes(bytes);
        if (!sameBits(loaded, referenceLoad(bytes))) {
            ADD_FAILURE() << "load of exponent " << int{bytes[0]} << ", fraction bytes " << std::hex << (r >> 8);
            if (++mismatches > 10) {
                return;
            }
        }
    }
}

// The values the game and the tests store: the examples, the edge values,
// the phase and wave sums step by step, the sway products, and infinities.
TEST(Real48, ConversionsFromTheBitsEqualTheReferenceOnTheGamesValues)
{
    std::vector<long double> values = {0.5L, 3.0L, 4.0L, 22.0L, 0.0L, -0.0L, 0.2L, 0.1L, 0.25L, 179.75L, 1234.5678L,
                                       -1e-30L, 1.0L + std::ldexp(1.0L, -40), -(1.0L + std::ldexp(1.0L, -40)),
                                       1.0L + std::ldexp(1.0L, -40) - std::ldexp(1.0L, -63),
                                       2.0L - std::ldexp(1.0L, -41), std::ldexp(1.0L, -128), std::ldexp(1.0L, -129),
                                       std::ldexp(1.0L, -129) * (2.0L - std::ldexp(1.0L, -40)),
                                       std::ldexp(1.0L, 126) * (2.0L - std::ldexp(1.0L, -41)), std::ldexp(1.0L, 127),
                                       std::numeric_limits<long double>::infinity(),
                                       -std::numeric_limits<long double>::infinity(),
                                       std::numeric_limits<long double>::quiet_NaN(),
                                       std::numeric_limits<long double>::denorm_min(),
                                       std::numeric_limits<long double>::max(), -3.0L, -2.5L, 2.5L, 3.5L};
    for (const long double step : {0.2L, 0.1L, 0.25L, 0.05L, 0.15L, -0.1L}) {
        Real48 sum = 0.0L;
        for (int i = 0; i < 2000; ++i) {
            // The unrounded sum is tested as an input, then stored, so the next step starts from
            // the rounded value.
            const long double exact = static_cast<long double>(sum) + step;
            values.push_back(exact);
            sum = exact;
            for (const long double amplitude : {3.0L, 4.0L, 5.0L}) {
                values.push_back(amplitude * std::sin(static_cast<long double>(sum)));
                values.push_back(amplitude * std::cos(static_cast<long double>(sum)));
            }
        }
    }
    for (const long double value : values) {
        const Bytes stored = Real48(value).bytes();
        // The stored bytes are also the input of the load check, so each value tests both
        // directions.
        ASSERT_EQ(stored, referenceStore(value)) << static_cast<double>(value);
        ASSERT_TRUE(sameBits(Real48::fromBytes(stored), referenceLoad(stored))) << static_cast<double>(value);
    }
}

// Ties go to the even integer here, 2.5 to 2 and 3.5 to 4, whereas storing a Real48 takes ties
// away from zero. Values off the tie, such as 2.5001, go to the nearest integer.
TEST(RoundHalfEven, TiesGoToTheEvenNeighbour)
{
    struct Case {
        long double value;
        std::int32_t expected;
    };
    for (const Case& c : {Case{2.5L, 2}, Case{3.5L, 4}, Case{-2.5L, -2}, Case{-3.5L, -4}, Case{0.5L, 0},
                          Case{-0.5L, 0}, Case{2.4999L, 2}, Case{2.5001L, 3}, Case{-2.7L, -3}, Case{4.0L, 4}}) {
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << static_cast<double>(c.value);
    }
}

}  // namespace
}  // namespace zekra
