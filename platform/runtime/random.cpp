/*
 * Steps one shared 32-bit state and scales it into a range; a draw advances it once, even when n
 * <= 0.
 */
#include "platform/runtime/random.h"

#include <chrono>

namespace zekra {

std::uint32_t randSeed = 0;

namespace {

void advance()
{
    randSeed = randSeed * 134775813u + 1u;
}

}  // namespace

void randomize()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto sinceMidnight = now - floor<days>(now);
    randSeed = static_cast<std::uint32_t>(duration_cast<milliseconds>(sinceMidnight).count());
}

std::int32_t randomInt(std::int32_t n)
{
    advance();
    if (n <= 0) {
        return 0;
    }
    // Takes the product's upper 32 bits: a state of 0x80000000 with n = 6 gives 3.
    return static_cast<std::int32_t>((std::uint64_t{randSeed} * static_cast<std::uint32_t>(n)) >> 32);
}

Real randomReal()
{
    advance();
    return Real(std::int64_t{randSeed}) / Real(std::int64_t{1} << 32);
}

}  // namespace zekra
