/*
 * Checks three run-time pieces: the random generator, the I/O errors and the tick counter. The
 * generator keeps its state in the global randSeed, which each draw steps forward, so a test sets
 * it before drawing. The tick test reads a fake clock inside a block and reads again after that
 * clock is gone.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "platform/kernel/tick_counter.h"
#include "platform/runtime/io_error.h"
#include "platform/runtime/random.h"
#include "tests/support/fake_clock.h"

namespace zekra {
namespace {

TEST(Random, FollowsTheClassicGenerator)
{
    randSeed = 0;
    EXPECT_EQ(randomInt(100), 0);  // state 1: (1 * 100) >> 32
    EXPECT_EQ(randSeed, 1u);
    EXPECT_EQ(randomInt(100), 3);  // state 134775814 -> 134775814 * 100 / 2^32 = 3.13...
    EXPECT_EQ(randSeed, 134775814u);

    randSeed = 0xFFFFFFFFu;  // wraps: -1 * 134775813 + 1
    const std::uint32_t expected = 0xFFFFFFFFu * 134775813u + 1u;
    const long double real = toNative(randomReal());
    EXPECT_EQ(randSeed, expected);
    // Exact equality holds because dividing a 32-bit number by a power of two loses no bits.
    EXPECT_EQ(real, static_cast<long double>(expected) / 4294967296.0L);
}

TEST(Random, DrawsStayInRange)
{
    randSeed = 12345;
    std::set<std::int32_t> seen;
    for (int i = 0; i < 10000; ++i) {
        const std::int32_t r = randomInt(7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        seen.insert(r);
        const long double x = toNative(randomReal());
        ASSERT_GE(x, 0.0L);
        ASSERT_LT(x, 1.0L);
    }
    // Seven distinct values within 0 to 6 mean that each of them was drawn.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(randomInt(0), 0);
}

TEST(IoError, CarriesTheCodeAndTheRunTimeText)
{
    EXPECT_STREQ(IoError(ioFileNotFound).what(), "File not found");
    EXPECT_STREQ(IoError(ioAccessDenied).what(), "Access denied");
    EXPECT_STREQ(IoError(ioReadBeyondEnd).what(), "Read beyond end of file");
    // A code without a text of its own falls back to its number.
    EXPECT_STREQ(IoError(28).what(), "I/O error 28");
    EXPECT_EQ(IoError(ioAccessDenied).code(), 5);
    EXPECT_EQ(IoError::codeForErrno(ENOENT), ioFileNotFound);
    EXPECT_EQ(IoError::codeForErrno(EACCES), ioAccessDenied);
}

TEST(TickCounter, DifferencesWrapAndReadSigned)
{
    {
        const testing::FakeClock clock(0xFFFFFFF0u);
        const std::uint32_t before = tickCount();
        testing::FakeClock::setNow(0x00000004u);  // wrapped
        // 16 ticks up to the wrap and 4 after it.
        EXPECT_EQ(tickDiff(tickCount(), before), 20);
        EXPECT_EQ(tickDiff(before, tickCount()), -20);
    }
    const std::uint32_t a = tickCount();
    EXPECT_GE(tickDiff(tickCount(), a), 0);
}

}  // namespace
}  // namespace zekra
