#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tests/extended/operands.h"

namespace zekra::testing_extended {
namespace {

// Distance in units of the last place; both finite and of one sign.
std::uint64_t ulpsApart(long double a, const Extended& b)
{
    const Extended x = fromNative(a);
    if (x.negative() != b.negative()) {
        return x.isZero() && b.isZero() ? 0 : ~std::uint64_t{0};
    }
    // Consecutive magnitudes are consecutive integers in this form.
    auto key = [](const Extended& e) { return (std::uint64_t{e.exponent()} << 63) | (e.significand() << 1 >> 1); };
    const std::uint64_t ka = key(x);
    const std::uint64_t kb = key(b);
    return ka > kb ? ka - kb : kb - ka;
}

struct Tally {
    long calls = 0;
    long lastBitDifferences = 0;
};

#if defined(__x86_64__)
// The processor's own instructions, which the C library does not use: they
// reduce by a pi of few bits, so their last bits depend on the processor.
long double instructionSine(long double x)
{
    long double r;
    asm("fsin" : "=t"(r) : "0"(x));
    return r;
}
long double instructionCosine(long double x)
{
    long double r;
    asm("fcos" : "=t"(r) : "0"(x));
    return r;
}

// How often the instruction's 64 bits and what the world keeps of them
// (the product with 5, stored as a six-byte real) differ from ours: a
// figure for the record, not a rule, as it changes with the processor.
struct InstructionTally {
    long bits = 0;
    long stored = 0;
    void add(long double instruction, const Extended& soft)
    {
        bits += sameBits(instruction, soft) ? 0 : 1;
        stored += Real48(instruction * 5.0L) == Real48(soft * Extended(5)) ? 0 : 1;
    }
};
#endif

// What the world does with a sine or cosine: the product with an amplitude
// stored as a six-byte real, then rounded to whole pixels.
void compareOne(const char* name, long double native, const Extended& soft, Real48 phase, Tally& tally)
{
    ++tally.calls;
    const std::uint64_t apart = ulpsApart(native, soft);
    ASSERT_LE(apart, 1u) << name << " of " << static_cast<double>(static_cast<long double>(phase));
    tally.lastBitDifferences += apart != 0 ? 1 : 0;
    for (const int amplitude : {3, 4, 5, 12}) {
        const Real48 want = native * static_cast<long double>(amplitude);
        const Real48 got = soft * Extended(amplitude);
        ASSERT_EQ(want, got) << name << " of " << static_cast<double>(static_cast<long double>(phase)) << " times "
                             << amplitude;
        ASSERT_EQ(roundHalfEven(want), roundHalfEven(got));
    }
}

TEST(ExtendedTrig, WhatTheWorldKeepsOfASineOrCosineEqualsTheX87s)
{
    Operands operands(17);
    Tally sines;
    Tally cosines;
#if defined(__x86_64__)
    InstructionTally fsin;
    InstructionTally fcos;
#endif
    for (long n = 0; n < operandCount(); ++n) {
        const Real48 phase = operands.phase();
        const long double x = phase;
        ASSERT_NO_FATAL_FAILURE(compareOne("sine", std::sin(x), sine(phase.extended()), phase, sines));
        ASSERT_NO_FATAL_FAILURE(compareOne("cosine", std::cos(x), cosine(phase.extended()), phase, cosines));
#if defined(__x86_64__)
        fsin.add(instructionSine(x), sine(phase.extended()));
        fcos.add(instructionCosine(x), cosine(phase.extended()));
#endif
    }
    // Ours rounds correctly; the C library's last bit differs now and then.
    // Far more would mean a fault in ours.
    EXPECT_LT(sines.lastBitDifferences, sines.calls / 20);
    EXPECT_LT(cosines.lastBitDifferences, cosines.calls / 20);
    RecordProperty("sine_last_bit_differences", std::to_string(sines.lastBitDifferences));
    RecordProperty("cosine_last_bit_differences", std::to_string(cosines.lastBitDifferences));
    std::printf("last-bit differences from the C library: sine %ld, cosine %ld of %ld each\n", sines.lastBitDifferences,
                cosines.lastBitDifferences, sines.calls);
#if defined(__x86_64__)
    std::printf("differences from the fsin and fcos instructions: 64 bits %ld and %ld, stored products %ld and %ld\n",
                fsin.bits, fcos.bits, fsin.stored, fcos.stored);
#endif
}

TEST(ExtendedTrig, ArbitraryAnglesStayWithinOneUnitOfTheX87s)
{
    Operands operands(19);
    for (long n = 0; n < operandCount() / 4; ++n) {
        long double x = operands.any();
        if (!(std::fabs(x) < 16777216.0L)) {
            continue;
        }
        ASSERT_LE(ulpsApart(std::sin(x), sine(fromNative(x))), 1u) << "sine of " << x;
        ASSERT_LE(ulpsApart(std::cos(x), cosine(fromNative(x))), 1u) << "cosine of " << x;
    }
}

TEST(ExtendedTrig, NearMultiplesOfHalfPiAndTheEdges)
{
    const long double halfPi = 1.57079632679489661923132169163975144L;
    for (int k = 1; k < 150; ++k) {
        const long double centre = halfPi * k;
        long double x = centre;
        for (int step = 0; step < 8; ++step) {
            x = std::nextafter(x, 0.0L);
            ASSERT_LE(ulpsApart(std::sin(x), sine(fromNative(x))), 1u) << "sine of " << x;
            ASSERT_LE(ulpsApart(std::cos(x), cosine(fromNative(x))), 1u) << "cosine of " << x;
        }
    }
    EXPECT_TRUE(sine(Extended{}).isZero());
    EXPECT_TRUE(sameBits(1.0L, cosine(Extended{})));
    EXPECT_TRUE(sameBits(-std::sin(3.0L), sine(Extended(-3))));
    EXPECT_TRUE(sameBits(std::sin(1e-30L), sine(fromNative(1e-30L))));
    EXPECT_TRUE(std::isnan(toNative(sine(Extended(1) * fromNative(1e10L)))));  // beyond the reduction
}

}  // namespace
}  // namespace zekra::testing_extended
