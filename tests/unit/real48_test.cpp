#include <gtest/gtest.h>

#include <cmath>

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

TEST_P(Real48Store, GivesTheExactBytes)
{
    EXPECT_EQ(Real48(GetParam().value).bytes(), GetParam().bytes) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Real48Store,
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
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(Real48, RepeatedStoredSumDriftsFromTheExactValue)
{
    // Every addition is stored, so the rounding error of 0.2 accumulates.
    Real48 sum = 0.0L;
    for (int i = 0; i < 59; ++i) {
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
        EXPECT_EQ(Real48(static_cast<long double>(stored)), stored) << static_cast<double>(v);
    }
    // Exponent 0 means zero whatever the other bytes hold.
    EXPECT_EQ(static_cast<long double>(Real48::fromBytes({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})), 0.0L);
    EXPECT_EQ(static_cast<long double>(Real48::fromBytes({0x81, 0, 0, 0, 0, 0x40})), 1.5L);
}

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
