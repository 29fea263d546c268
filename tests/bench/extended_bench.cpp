// What the software extended type costs against the machine's own long
// double: one operation of each kind, and the arithmetic of one title wave
// frame (59 phase steps, sines, products, stores and roundings).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "platform/runtime/extended.h"
#include "platform/runtime/real.h"
#include "platform/runtime/real48.h"

namespace zekra {
namespace {

// Angles as the sway kinds and the waves meet them.
constexpr int kAngles = 256;
// 256 angles 0.7 apart, up to about 179. Each sum is stored as a Real48 before the next step, so
// its rounding carries on.
struct Angles {
    Real48 values[kAngles];
    Angles()
    {
        Real48 phase;
        for (Real48& v : values) {
            phase = phase.extended() + Extended::ratio(7, 10);
            v = phase;
        }
    }
};
// Filled before main runs, so no benchmark times it.
const Angles angles;

void BM_SineSoftware(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        // The mask wraps the index, 256 back to 0, which works only while kAngles is a power of
        // two.
        benchmark::DoNotOptimize(sine(angles.values[i++ & (kAngles - 1)].extended()));
    }
}
BENCHMARK(BM_SineSoftware);

void BM_SineLongDouble(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        // The conversion from Real48 is timed too, as extended() is in the software twin.
        benchmark::DoNotOptimize(std::sin(static_cast<long double>(angles.values[i++ & (kAngles - 1)])));
    }
}
BENCHMARK(BM_SineLongDouble);

void BM_SumSoftware(benchmark::State& state)
{
    int i = 0;
    // Made outside the loop, so that only the addition and the fetch of its operand are timed.
    const Extended step = Extended::ratio(1, 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(angles.values[i++ & (kAngles - 1)].extended() + step);
    }
}
BENCHMARK(BM_SumSoftware);

void BM_SumLongDouble(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(static_cast<long double>(angles.values[i++ & (kAngles - 1)]) + 0.2L);
    }
}
BENCHMARK(BM_SumLongDouble);

// The phase carries over from frame to frame, so the sines meet changing angles. Each step and
// product goes through a Real48, making the stores part of the cost.
void BM_TitleWaveArithmeticSoftware(benchmark::State& state)
{
    Real48 phase;
    const Extended step = Extended::ratio(1, 5);
    for (auto _ : state) {
        int sum = 0;
        for (int row = 0; row <= 58; ++row) {
            phase = phase.extended() + step;
            const Real48 p = Extended(3) * sine(phase.extended());
            sum += roundHalfEven(p.extended());
        }
        // Checked once a frame, after all rows. A frame adds 59 * 0.2 = 11.8, so the phase reaches
        // about 188.8 in the 16th frame before it restarts.
        if (phase.extended() > Extended(180)) {
            phase = Real48{};
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TitleWaveArithmeticSoftware);

// Must keep the same steps, stores and reset as the software version, or the two times no longer
// compare.
void BM_TitleWaveArithmeticLongDouble(benchmark::State& state)
{
    Real48 phase;
    for (auto _ : state) {
        int sum = 0;
        for (int row = 0; row <= 58; ++row) {
            phase = static_cast<long double>(phase) + 0.2L;
            const Real48 p = 3.0L * std::sin(static_cast<long double>(phase));
            sum += roundHalfEven(static_cast<long double>(p));
        }
        if (static_cast<long double>(phase) > 180.0L) {
            phase = 0.0L;
        }
        // Using the sum keeps the compiler from dropping the rows' work.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TitleWaveArithmeticLongDouble);

}  // namespace
}  // namespace zekra

BENCHMARK_MAIN();
