#pragma once
// Music and effect files made for the tests, with tones easy to tell apart.

#include <filesystem>
#include <vector>

namespace zekra::test {

// The test tune: a low tone for its first second, then a high one for
// thirty more (flute, so the notes hold). The two are not harmonics of
// each other, so which one sounds tells where the tune is.
inline constexpr double lowHz = 261.63;   // C4
inline constexpr double highHz = 739.99;  // F#5
void writeTestTune(const std::filesystem::path& file);

// A sine of the given pitch and length, 22050 Hz 16-bit mono PCM.
void writeToneWav(const std::filesystem::path& file, double hertz, double seconds);

// The length of a PCM WAV file's sound, from its header and data chunk.
double wavSeconds(const std::filesystem::path& file);

// Which of the two tones dominates a stretch of samples.
enum class Tone { low, high, neither };
Tone dominantTone(const std::vector<double>& samples);

}  // namespace zekra::test
