// Hostile music files: random bytes, every cut of a real header and track,
// and lengths that claim far more than the file holds. Whatever comes in,
// the reader keeps inside the bytes (the sanitizers watch) and what it
// gives back is well formed: channel messages only, in time order, within
// the longest tune.

#include <gtest/gtest.h>

#include "platform/media/midi_file.h"
#include "tests/media/midi_bytes.h"

#include <algorithm>
#include <random>

namespace zekra::test {
namespace {

constexpr int rate = 44100;
constexpr std::uint32_t longest = 240 * rate;

void expectWellFormed(const Bytes& file, const char* what, int round)
{
    SCOPED_TRACE(testing::Message() << what << ", round " << round);
    const auto tune = media::parseMidi(file, rate, longest);
    ASSERT_EQ(tune.has_value(), media::isMidiHeader(file));
    if (!tune) {
        return;
    }
    ASSERT_LE(tune->endFrame, longest);
    std::uint32_t last = 0;
    for (const auto& e : tune->events) {
        ASSERT_GE(e.status, 0x80);
        ASSERT_LT(e.status, 0xf0);
        ASSERT_LT(e.data1, 0x80);
        ASSERT_LT(e.data2, 0x80);
        ASSERT_GE(e.frame, last);
        ASSERT_LE(e.frame, tune->endFrame);
        last = e.frame;
    }
}

// A small real tune: tempo, programs, controllers, notes, a bend, sysex,
// running status, two tracks.
Bytes realTune()
{
    Bytes file = header(1, 2, 480);
    Bytes conductor;
    append(conductor, {0, 0xff, 0x51, 3, 0x07, 0xa1, 0x20, 0, 0xff, 0x58, 4, 4, 2, 24, 8});
    append(conductor, {0x83, 0x60, 0xff, 0x51, 3, 0x06, 0x1a, 0x80, 0, 0xff, 0x2f, 0});
    addTrack(file, conductor);
    Bytes notes;
    append(notes, {0, 0xc0, 80, 0, 0xb0, 7, 100, 0, 10, 64, 0, 0xf0, 5, 0x7e, 0x7f, 9, 1, 0xf7});
    append(notes, {0, 0x90, 60, 100, 0x60, 64, 90, 0x60, 67, 80, 0x81, 0x40, 60, 0, 0, 64, 0});
    append(notes, {0, 0xe0, 0, 0x50, 0x60, 0x99, 36, 120, 0x30, 0x89, 36, 0, 0, 0xff, 0x2f, 0});
    addTrack(file, notes);
    return file;
}

TEST(MediaFuzz, RandomBytesAreReadSafely)
{
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> size(0, 600);
    for (int round = 0; round < 20000; ++round) {
        Bytes file;
        // Most rounds get past the header, so that the tracks are fuzzed too.
        if (round % 4 != 0) {
            file = header(byte(random) % 3, byte(random) % 4, 1 + byte(random) * 3);
            if (round % 2 == 0) {
                append(file, {'M', 'T', 'r', 'k'});
                putBe(file, static_cast<std::uint32_t>(byte(random)), 4);
            }
        }
        const int extra = size(random);
        for (int i = 0; i < extra; ++i) {
            file.push_back(static_cast<std::uint8_t>(byte(random)));
        }
        expectWellFormed(file, "random", round);
    }
}

TEST(MediaFuzz, EveryCutOfARealTuneIsReadSafely)
{
    const Bytes whole = realTune();
    ASSERT_TRUE(media::parseMidi(whole, rate, longest));
    EXPECT_GE(media::parseMidi(whole, rate, longest)->events.size(), 10u);
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        expectWellFormed(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)), "cut",
                         static_cast<int>(length));
    }
}

// Every field of the real tune that is a length or a time, set to huge
// values, and every single byte flipped.
TEST(MediaFuzz, HugeLengthsAndFlippedBytesAreReadSafely)
{
    const Bytes whole = realTune();
    const std::uint32_t huge[] = {0xffffffffu, 0x7fffffffu, 0x80000000u, 0x0fffffffu, 0x00ffffffu};
    // The header's length, both tracks' lengths (found by their tags).
    std::vector<std::size_t> lengthFields{4};
    for (std::size_t i = 0; i + 8 <= whole.size(); ++i) {
        if (std::equal(whole.begin() + static_cast<std::ptrdiff_t>(i), whole.begin() + static_cast<std::ptrdiff_t>(i + 4),
                       "MTrk")) {
            lengthFields.push_back(i + 4);
        }
    }
    ASSERT_EQ(lengthFields.size(), 3u);
    int round = 0;
    for (const std::size_t at : lengthFields) {
        for (const std::uint32_t value : huge) {
            Bytes file = whole;
            for (int b = 0; b < 4; ++b) {
                file[at + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(value >> (24 - 8 * b));
            }
            expectWellFormed(file, "huge chunk length", round++);
        }
    }
    // Deltas, sysex and meta lengths are variable-length: the largest there is.
    for (std::size_t at = 14; at + 4 <= whole.size(); ++at) {
        Bytes file = whole;
        std::copy_n(std::begin({0xff, 0xff, 0xff, 0x7f}), 4, file.begin() + static_cast<std::ptrdiff_t>(at));
        expectWellFormed(file, "huge quantity", round++);
        for (const int flip : {0x01, 0x80, 0xff}) {
            Bytes flipped = whole;
            flipped[at] = static_cast<std::uint8_t>(flipped[at] ^ flip);
            expectWellFormed(flipped, "flipped byte", round++);
        }
    }
}

}  // namespace
}  // namespace zekra::test
