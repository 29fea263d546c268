/*
 * Supplies the millisecond counter from CLOCK_MONOTONIC or from a replacing function; one shared
 * pointer decides for both the reading and the sleep.
 */
#include "platform/kernel/tick_counter.h"

#include <time.h>

namespace zekra {

namespace {

TickSource tickSource = nullptr;

std::uint32_t monotonicMilliseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const auto ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    // Keeps the low 32 bits, so the count returns to 0 after 4294967296 ms.
    return static_cast<std::uint32_t>(ms);
}

}  // namespace

std::uint32_t tickCount()
{
    return tickSource != nullptr ? tickSource() : monotonicMilliseconds();
}

void sleepUntilNextTick()
{
    if (tickSource != nullptr) {
        return;
    }
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const long intoMillisecond = ts.tv_nsec % 1000000;
    // At 2300000 ns into the second, 300000 have passed in this millisecond and 700000 remain.
    timespec rest{0, 1000000 - intoMillisecond};
    nanosleep(&rest, nullptr);
}

void setTickSource(TickSource source)
{
    tickSource = source;
}

bool tickSourceReplaced()
{
    return tickSource != nullptr;
}

}  // namespace zekra
