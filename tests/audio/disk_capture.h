#pragma once
// Listening to what the program plays: SDL's disk audio driver writes the
// mixed output (44100 Hz, 16-bit, stereo) to a file at roughly real-time
// pace, and a test reads back the stretch written after a given moment.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zekra::test {

using Milliseconds = std::chrono::milliseconds;

class DiskCapture {
public:
    // Points SDL at a fresh file in a fresh scratch folder, which becomes
    // the working directory; call before the audio device opens.
    static void install();
    static void uninstall();
    static const std::filesystem::path& folder();

    // A moment in the written stream: the frames written so far.
    static std::uint64_t mark();

    // Mono samples of the stretch from `skip` after `from` lasting `length`,
    // waiting (up to a few seconds) until it has been written.
    static std::vector<double> listen(std::uint64_t from, Milliseconds skip, Milliseconds length);

    // The samples as written (left, right, ...) of `count` frames from
    // `from`, waiting (up to a few seconds) until they have been written.
    static std::vector<std::int16_t> listenFrames(std::uint64_t from, std::uint64_t count);
};

// Root mean square of the samples (full scale 32768).
double rms(const std::vector<double>& samples);

// Power of one frequency in the samples (Goertzel), normalised by length.
double tonePower(const std::vector<double>& samples, double hertz);

// Below this RMS a stretch counts as silent; music and effects are far above.
inline constexpr double silenceRms = 30.0;

}  // namespace zekra::test
