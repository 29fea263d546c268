/*
 * Holds the software type Extended to the results of the machine's own long double, in arithmetic,
 * comparisons and conversions. Most operands start as a long double and pass through fromNative;
 * both sides then do the same operation, and sameBits converts the native result to Extended
 * before comparing. Operands supplies the random values from seeds fixed in the tests, so a
 * failure returns on a rerun with the same operand count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "tests/extended/operands.h"

namespace zekra::testing_extended {
namespace {

struct Operation {
    const char* name;
    std::function<long double(long double, long double)> native;
    std::function<Extended(const Extended&, const Extended&)> soft;
};

void compareOnRandomPairs(const Operation& op, std::uint64_t seed)
{
    Operands operands(seed);
    const long count = operandCount();
    long mismatches = 0;
    for (long n = 0; n < count; ++n) {
        const auto [a, b] = operands.pair();
        const long double want = op.native(a, b);
        const Extended got = op.soft(fromNative(a), fromNative(b));
        if (!sameBits(want, got)) {
            // Printed as doubles, which hold 53 significant bits, so a wanted and a computed value
            // that differ only in their last bits can look alike here.
            ADD_FAILURE() << op.name << " of " << static_cast<double>(a) << " and " << static_cast<double>(b) << ": "
                          << static_cast<double>(want) << " wanted, " << static_cast<double>(toNative(got));
            // The eleventh mismatch ends this operation's run; the operations after it still get
            // theirs.
            if (++mismatches > 10) {
                return;
            }
        }
    }
}

TEST(ExtendedArithmetic, EqualsTheX87OnRandomOperands)
{
    const Operation operations[] = {
        {"sum", std::plus<long double>{}, [](const Extended& a, const Extended& b) { return a + b; }},
        {"difference", std::minus<long double>{}, [](const Extended& a, const Extended& b) { return a - b; }},
        {"product", std::multiplies<long double>{}, [](const Extended& a, const Extended& b) { return a * b; }},
        {"quotient", std::divides<long double>{}, [](const Extended& a, const Extended& b) { return a / b; }},
    };
    std::uint64_t seed = 1;
    for (const Operation& op : operations) {
        compareOnRandomPairs(op, seed++);
    }
}

TEST(ExtendedArithmetic, ZerosAndSignsAsTheX87Gives)
{
    // The sign of a zero result matters here: 3 + -3 and -0 + 0 give +0 when rounding to nearest,
    // while -0 + -0 and 0 * -5 give -0.
    const long double cases[][2] = {{0.0L, 0.0L},  {-0.0L, -0.0L}, {-0.0L, 0.0L}, {3.0L, -3.0L},
                                    {-3.0L, 3.0L}, {0.0L, -5.0L},  {-0.0L, 7.5L}, {1.0L, -0.0L}};
    for (const auto& c : cases) {
        const Extended a = fromNative(c[0]);
        const Extended b = fromNative(c[1]);
        EXPECT_TRUE(sameBits(c[0] + c[1], a + b)) << c[0] << " + " << c[1];
        EXPECT_TRUE(sameBits(c[0] - c[1], a - b)) << c[0] << " - " << c[1];
        EXPECT_TRUE(sameBits(c[0] * c[1], a * b)) << c[0] << " * " << c[1];
        // -0.0L also compares equal to 0.0L, so four of the eight cases skip the quotient.
        if (c[1] != 0.0L) {
            EXPECT_TRUE(sameBits(c[0] / c[1], a / b)) << c[0] << " / " << c[1];
        }
    }
}

TEST(ExtendedArithmetic, OrderEqualsTheX87s)
{
    Operands operands(7);
    for (long n = 0; n < operandCount() / 10; ++n) {
        auto [a, b] = operands.pair();
        // Random operands seldom coincide, so every fifth pair is made equal to exercise the equal
        // side of the comparisons.
        if (n % 5 == 0) {
            b = a;
        }
        const Extended x = fromNative(a);
        const Extended y = fromNative(b);
        ASSERT_EQ(a < b, x < y) << a << " " << b;
        ASSERT_EQ(a == b, x == y) << a << " " << b;
        ASSERT_EQ(a >= b, x >= y) << a << " " << b;
    }
    EXPECT_TRUE(fromNative(0.0L) == fromNative(-0.0L));
}

TEST(ExtendedConversions, IntegersAndRatiosAreExactOrRoundedOnce)
{
    Operands operands(11);
    for (long n = 0; n < operandCount() / 10; ++n) {
        // The shift by 0 to 63 spreads the values over all bit lengths; without it nearly all
        // would be close to 64 bits long.
        const auto i = static_cast<std::int64_t>(operands.random()() >> (operands.random()() % 64));
        const std::int64_t value = n % 2 == 0 ? i : -i;
        ASSERT_TRUE(sameBits(static_cast<long double>(value), Extended(value))) << value;
        const std::int64_t d = static_cast<std::int64_t>(operands.random()() % 1000) + 1;
        // A 64-bit significand holds value and d exactly, so the native division is the only
        // rounding, and ratio must give that same single rounding.
        ASSERT_TRUE(sameBits(static_cast<long double>(value) / static_cast<long double>(d), Extended::ratio(value, d)))
            << value << " / " << d;
    }
    EXPECT_TRUE(sameBits(0.2L, Extended::ratio(1, 5)));
    EXPECT_TRUE(sameBits(0.1L, Extended::ratio(1, 10)));
}

// The x87's store to a 32-bit integer at its default rounding: nearest, ties
// to even; outside the range, the integer indefinite.
std::int32_t x87Store(long double value)
{
    const long double rounded = std::nearbyint(value);
    // The range is tested after rounding: 2147483647.5 ties to 2147483648 and falls outside, while
    // -2147483648.5 ties to -2147483648 and stays in. The negated form sends a NaN to the minimum
    // too.
    if (!(rounded >= -2147483648.0L && rounded <= 2147483647.0L)) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(rounded);
}

TEST(ExtendedConversions, RoundToIntegerEqualsTheX87sStore)
{
    const long double edges[] = {
        2.5L,          3.5L,          -2.5L,          -3.5L,          0.5L,           -0.5L, 0.49999999999999999L,
        2147483647.0L, 2147483647.5L, -2147483648.0L, -2147483648.5L, -2147483649.0L, 1e30L, -1e30L,
        0.0L,          -0.0L,         4.0L,           -2.7L};
    for (const long double v : edges) {
        EXPECT_EQ(fromNative(v).roundToInt32(), x87Store(v)) << v;
    }
    Operands operands(13);
    for (long n = 0; n < operandCount(); ++n) {
        long double v = operands.any();
        if (n % 3 == 0) {  // halves and their neighbours
            // For these n, n % 9 is 0, 3 or 6, so the step goes toward -4, -1 or 2. With v = 7.3
            // and n = 6, the half 7.5 moves to the value just below it, which must round to 7.
            v = std::nextafter(std::floor(v) + 0.5L, static_cast<long double>(static_cast<int>(n % 9) - 4));
        }
        const std::int32_t want = x87Store(v);
        ASSERT_EQ(fromNative(v).roundToInt32(), want) << v;
    }
}

}  // namespace
}  // namespace zekra::testing_extended
