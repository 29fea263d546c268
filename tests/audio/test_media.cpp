/*
 * Builds the tests' MIDI tune and sine WAVs byte by byte in memory, and reads lengths and pitches
 * back. The put helpers append to a byte vector, big-endian for MIDI and little-endian for WAV,
 * and each finished vector is written out in one go. Chunk lengths stand before their data, so the
 * track is built before its header, while the WAV's sizes follow from the sample count.
 */
#include "tests/audio/test_media.h"

#include "tests/audio/disk_capture.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace zekra::test {

namespace {

using Bytes = std::vector<std::uint8_t>;

void put32be(Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

void put16le(Bytes& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32le(Bytes& out, std::uint32_t v)
{
    put16le(out, static_cast<std::uint16_t>(v));
    put16le(out, static_cast<std::uint16_t>(v >> 16));
}

// MIDI's variable-length number: seven bits a byte, highest group first, the top bit set on all
// but the last. 480 becomes 0x83 0x60 (3 * 128 + 96); 0 still gives one byte.
void putDelta(Bytes& out, std::uint32_t ticks)
{
    Bytes groups{static_cast<std::uint8_t>(ticks & 0x7f)};
    while ((ticks >>= 7) != 0) {
        groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (ticks & 0x7f)));
    }
    out.insert(out.end(), groups.begin(), groups.end());
}

void writeBytes(const std::filesystem::path& file, const Bytes& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// The track sets no tempo, so the MIDI default of 120 beats a minute applies.
void writeTestTune(const std::filesystem::path& file)
{
    // 120 beats a minute at 480 ticks a beat: 960 ticks a second. Notes of
    // half a second, restruck so that the tone never fades.
    constexpr std::uint32_t halfSecond = 480;
    Bytes track;
    putDelta(track, 0);
    track.insert(track.end(), {0xC0, 73});  // flute
    // The release comes 480 ticks after the strike and the next strike 0 ticks after that, so
    // notes join without a gap.
    auto note = [&](std::uint8_t key) {
        putDelta(track, 0);
        track.insert(track.end(), {0x90, key, 100});
        putDelta(track, halfSecond);
        track.insert(track.end(), {0x80, key, 0});
    };
    // Two half-second notes make the low second, the sixty after them the thirty high ones.
    for (int i = 0; i < 2; ++i) {
        note(60);
    }
    for (int i = 0; i < 60; ++i) {
        note(78);
    }
    putDelta(track, 0);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    Bytes smf{'M', 'T', 'h', 'd'};
    put32be(smf, 6);
    smf.insert(smf.end(), {0, 0, 0, 1, 0x01, 0xE0});  // format 0, one track, 480
    smf.insert(smf.end(), {'M', 'T', 'r', 'k'});
    put32be(smf, static_cast<std::uint32_t>(track.size()));
    smf.insert(smf.end(), track.begin(), track.end());
    writeBytes(file, smf);
}

void writeToneWav(const std::filesystem::path& file, double hertz, double seconds)
{
    constexpr std::uint32_t rate = 22050;
    const auto count = static_cast<std::uint32_t>(seconds * rate);
    Bytes wav{'R', 'I', 'F', 'F'};
    // The 36 counts what follows this field before the samples: 4 for WAVE, 24 for the format
    // chunk, 8 for the data header. Three seconds are 66150 samples, so 132336.
    put32le(wav, 36 + count * 2);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32le(wav, 16);
    put16le(wav, 1);  // PCM
    put16le(wav, 1);  // mono
    put32le(wav, rate);
    put32le(wav, rate * 2);
    put16le(wav, 2);
    put16le(wav, 16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put32le(wav, count * 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The peak of 12000 stays well inside 16 bits, so the narrowing below cannot overflow.
        const double s = 12000 * std::sin(2 * std::numbers::pi * hertz * i / rate);
        put16le(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    writeBytes(file, wav);
}

double wavSeconds(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), {});
    // Reads from the highest byte down; at() throws if the file ends inside a field.
    auto le = [&](std::size_t at, int count) {
        std::uint32_t v = 0;
        for (int i = count - 1; i >= 0; --i) {
            v = (v << 8) | bytes.at(at + static_cast<std::size_t>(i));
        }
        return v;
    };
    std::uint32_t bytesPerSecond = 0;
    // Walks the chunks from just past the 12-byte RIFF header; without a data chunk after a format
    // chunk the result is 0.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const std::uint32_t size = le(at + 4, 4);
        if (id == "fmt ") {
            bytesPerSecond = le(at + 16, 4);
        } else if (id == "data" && bytesPerSecond > 0) {
            return static_cast<double>(size) / bytesPerSecond;
        }
        // Chunks are padded to even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return 0;
}

// A tone must have over four times the other's power. Silence, with both at 0, is neither.
Tone dominantTone(const std::vector<double>& samples)
{
    const double low = tonePower(samples, lowHz);
    const double high = tonePower(samples, highHz);
    if (low > 4 * high) {
        return Tone::low;
    }
    if (high > 4 * low) {
        return Tone::high;
    }
    return Tone::neither;
}

}  // namespace zekra::test
