// The look at an effect's header before it is decoded: whatever the header
// claims, nothing is decoded that would take more than 30 seconds at the
// mixer's rate, or that has a shape no effect has.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/wav_check.h"

namespace zekra::media {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lowest byte first, as WAV files store their numbers; 22050 in four bytes is 0x22 0x56 0 0.
void put(Bytes& out, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// What the data header claims and what really follows it are set apart, so that a case can lie
// about its length. Cases that stop after the bits keep the data of the defaults.
struct Header {
    std::uint32_t format = 1;
    std::uint32_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint32_t bits = 16;
    std::uint32_t dataBytes = 44100;  // one second at the defaults
    std::size_t dataPresent = 44100;  // bytes that follow the data header
};

Bytes wav(const Header& h)
{
    Bytes out{'R', 'I', 'F', 'F'};
    // The sum wraps for a claim of 0xffffffff and gives 35; the RIFF size is then wrong as well.
    put(out, 36 + h.dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(out, 16, 4);
    put(out, h.format, 2);
    put(out, h.channels, 2);
    put(out, h.rate, 4);
    put(out, h.rate * h.channels * h.bits / 8, 4);
    put(out, h.channels * h.bits / 8, 2);
    put(out, h.bits, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(out, h.dataBytes, 4);
    out.resize(out.size() + h.dataPresent, 0);
    return out;
}

TEST(WavCheck, RefusesWhatWouldTakeTooLongOrHasNoEffectsShape)
{
    struct Case {
        const char* what;
        Header header;
        std::optional<std::string> refusal;
    };
    // Lengths follow from the data bytes: 464000 at 8000 Hz, two channels and one byte a sample is
    // 29 s, and 248000 in mono is 31 s. The file at 1 Hz would last 100000 s, but the refusal
    // names its rate, so the rate comes before the length. The claim of 0xffffffff has 8000 bytes
    // behind it and counts as one second.
    const Case cases[] = {
        {"one second of 22 kHz mono", {}, std::nullopt},
        {"29 s of 8 kHz stereo 8-bit", {1, 2, 8000, 8, 464000, 464000}, std::nullopt},
        {"200 KB at 1 Hz", {1, 1, 1, 16, 200000, 200000}, "a sample rate of 1 Hz"},
        {"31 s of 8 kHz mono 8-bit", {1, 1, 8000, 8, 248000, 248000}, "it lasts 31 s, longer than 30 s"},
        {"a data length beyond the file counts what is there", {1, 1, 8000, 8, 0xffffffff, 8000}, std::nullopt},
        {"no channels", {1, 0, 22050, 16}, "0 channels"},
        {"a thousand channels", {1, 1000, 22050, 16}, "1000 channels"},
        {"7 bits a sample", {1, 1, 22050, 7}, "7 bits a sample"},
        {"a compressed format", {2, 1, 22050, 4}, "format 2 is not plain PCM"},
        {"a rate no device has", {1, 1, 10000000, 16}, "a sample rate of 10000000 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wavRefusal(wav(c.header)), c.refusal);
    }
    // No refusal does not mean that the bytes are a WAV file.
    EXPECT_EQ(wavRefusal(Bytes{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'}), std::nullopt) << "left to the decoder";
    // The RIFF size of 4 covers the WAVE tag alone, so the file is a WAV by its tags but has no
    // chunks.
    Bytes noFormat{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    EXPECT_EQ(wavRefusal(noFormat), "no format chunk");
}

}  // namespace
}  // namespace zekra::media
