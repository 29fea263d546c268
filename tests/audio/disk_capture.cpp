/*
 * Captures the program's sound through a file and measures it. install points SDL's disk driver at
 * a raw file in a new folder, and the file's growing size then serves as the clock: mark turns it
 * into a frame count, and listen and listenFrames wait until it has passed the stretch they want.
 * The paths are shared by the whole process, so install comes first and uninstall last.
 */
#include "tests/audio/disk_capture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <thread>

#include <unistd.h>

namespace zekra::test {

namespace {

constexpr int frameBytes = 4;  // 16-bit stereo
constexpr int framesPerSecond = 44100;

std::filesystem::path scratch;
std::filesystem::path outputFile;

std::uint64_t framesFor(Milliseconds ms)
{
    // Multiplies before dividing to keep the precision: 50 ms are 50 * 44100 / 1000 = 2205 frames.
    return static_cast<std::uint64_t>(ms.count()) * framesPerSecond / 1000;
}

std::uint64_t framesWritten()
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(outputFile, ec);
    // A file that does not exist yet counts as 0 frames, and a frame only partly written is not
    // counted.
    return ec ? 0 : size / frameBytes;
}

}  // namespace

void DiskCapture::install()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zekra-audio-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no scratch folder");
    }
    scratch = pattern;
    outputFile = scratch / "output.raw";
    std::filesystem::current_path(scratch);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", outputFile.c_str(), 1);
}

void DiskCapture::uninstall()
{
    std::error_code ec;
    // Leaves the folder before deleting it; the error codes keep a failed cleanup from throwing.
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(scratch, ec);
}

const std::filesystem::path& DiskCapture::folder()
{
    return scratch;
}

std::uint64_t DiskCapture::mark()
{
    return framesWritten();
}

std::vector<std::int16_t> DiskCapture::listenFrames(std::uint64_t from, std::uint64_t count)
{
    // The driver writes at about real-time pace, so the stretch's own length is added to the 5 s
    // of grace: 22050 frames allow 5.5 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5) +
                          Milliseconds(count * 1000 / framesPerSecond);
    while (framesWritten() < from + count) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the disk driver stopped writing");
        }
        std::this_thread::sleep_for(Milliseconds(10));
    }
    std::ifstream in(outputFile, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from * frameBytes));
    std::vector<std::int16_t> raw(count * 2);
    in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size() * 2));
    return raw;
}

std::vector<double> DiskCapture::listen(std::uint64_t from, Milliseconds skip, Milliseconds length)
{
    const auto raw = listenFrames(from + framesFor(skip), framesFor(length));
    std::vector<double> mono(raw.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = (raw[2 * i] + raw[2 * i + 1]) / 2.0;
    }
    return mono;
}

double rms(const std::vector<double>& samples)
{
    double sum = 0;
    for (double s : samples) {
        sum += s * s;
    }
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

double tonePower(const std::vector<double>& samples, double hertz)
{
    const double w = 2 * std::numbers::pi * hertz / framesPerSecond;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (double x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // s1 and s2 are the filter's last two states. Dividing by n squared makes stretches of
    // different length comparable: a steady sine of amplitude A gives about A * A / 4, so
    // amplitude 200 gives about 10000.
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    const auto n = static_cast<double>(samples.size());
    return power / (n * n);
}

}  // namespace zekra::test
