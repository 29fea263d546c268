/*
 * Compares Extended with long double on the values the game itself reaches, after rounding to
 * Real48, the form in which phases are kept. One test reads phase and step pairs from the stored
 * traces through tracePhases and parseReal; the other needs no files and steps two phases side by
 * side, one native and one soft. Rounding to six bytes leaves room for a last-bit difference
 * between the C library's sine and ours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/extended/operands.h"

namespace zekra::testing_extended {
namespace {

std::optional<Real48> parseReal(const std::string& hex)
{
    // Only twelve lowercase hex digits pass, so std::stoul below meets neither a sign nor a bad
    // digit. The first pair is byte 0, the exponent: "810000000000" reads as 1.0.
    if (hex.size() != 12 || hex.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return std::nullopt;
    }
    Real48::Bytes bytes{};
    for (std::size_t i = 0; i < 6; ++i) {
        bytes[i] = static_cast<std::uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    }
    return Real48::fromBytes(bytes);
}

// Every phase and phase step the stored traces show (the sway kinds' groups).
std::vector<std::pair<Real48, Real48>> tracePhases()
{
    std::vector<std::pair<Real48, Real48>> found;
    for (const auto& entry : std::filesystem::directory_iterator(ZEKRA_REPLAYS_DIR)) {
        if (entry.path().extension() != ".trace") {
            continue;
        }
        std::ifstream in(entry.path());
        std::string token;
        while (in >> token) {
            std::vector<std::string> fields;
            std::stringstream group(token);
            for (std::string field; std::getline(group, field, ',');) {
                fields.push_back(field);
            }
            // Shorter groups, and those whose fifth or sixth field is no six-byte real, are passed
            // over silently; the count asserted in the test catches traces that yield too little.
            if (fields.size() >= 6) {
                const auto phase = parseReal(fields[4]);
                const auto step = parseReal(fields[5]);
                if (phase && step) {
                    found.emplace_back(*phase, *step);
                }
            }
        }
    }
    return found;
}

TEST(ExtendedOnReplays, EveryPhaseOfTheStoredTracesComputesAsOnTheX87)
{
    const auto phases = tracePhases();
    // Without this, an empty list would let the loop pass having compared nothing.
    ASSERT_GT(phases.size(), 100u) << "the stored traces show sway kinds";
    for (const auto& [phase, step] : phases) {
        const long double p = phase;
        const long double s = step;
        ASSERT_EQ(Real48(p + s), Real48(phase.extended() + step.extended())) << static_cast<double>(p);
        for (const int amplitude : {5, 12}) {
            const Real48 sineWanted = std::sin(p) * static_cast<long double>(amplitude);
            const Real48 cosineWanted = std::cos(p) * static_cast<long double>(amplitude);
            ASSERT_EQ(sineWanted, Real48(sine(phase.extended()) * Extended(amplitude))) << static_cast<double>(p);
            ASSERT_EQ(cosineWanted, Real48(cosine(phase.extended()) * Extended(amplitude))) << static_cast<double>(p);
        }
    }
}

// The waves' phases from program start: title frames (59 steps of 0.2) and
// game-over frames (301 steps of 0.1) in runs of every length to 40, each
// wrapping past 180 as the waves do; offsets compared at every step.
TEST(ExtendedOnReplays, TheWavesPhasesAndOffsetsComputeAsOnTheX87)
{
    // Declared outside the loops, so the phases carry over from run to run and between title and
    // game-over frames.
    Real48 nativePhase;
    Real48 softPhase;
    long compared = 0;
    for (int run = 1; run <= 40; ++run) {
        for (const bool title : {true, false}) {
            for (int frame = 0; frame < run; ++frame) {
                const int steps = title ? 59 : 301;
                for (int i = 0; i < steps; ++i) {
                    // Each step is stored back as a six-byte real, so its rounding error feeds the
                    // next step. Summing in long double and storing once would give other phases.
                    nativePhase = static_cast<long double>(nativePhase) + (title ? 0.2L : 0.1L);
                    softPhase = softPhase.extended() + Extended::ratio(1, title ? 5 : 10);
                    ASSERT_EQ(nativePhase, softPhase);
                    const Real48 want = (title ? 3.0L : 4.0L) * std::sin(static_cast<long double>(nativePhase));
                    const Real48 got = Extended(title ? 3 : 4) * sine(softPhase.extended());
                    ASSERT_EQ(want, got) << static_cast<double>(static_cast<long double>(nativePhase));
                    ++compared;
                }
                // Tested only after a whole frame, so a phase may pass 180 within one, by up to
                // about 11.8 in title frames and 30.1 in game-over frames. The native phase
                // decides for both, as the steps have just shown them equal.
                if (static_cast<long double>(nativePhase) > 180.0L) {
                    nativePhase = 0.0L;
                    softPhase = Real48{};
                }
            }
        }
    }
    // Runs of 1 to 40 make 820 frames of each sort, and 820 * (59 + 301) is 295200 comparisons.
    EXPECT_GT(compared, 250000);
}

}  // namespace
}  // namespace zekra::testing_extended
