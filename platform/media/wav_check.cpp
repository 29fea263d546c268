/*
 * Walks the chunks of a WAV file, gathers the format fields and the length of the sample data,
 * then tests them one after another; the first test that fails gives the refusal's text. The order
 * matters: the length is worked out once channels, rate and bits are known to be in range.
 */
#include "platform/media/wav_check.h"

#include <algorithm>
#include <cstring>

namespace zekra::media {

namespace {

std::uint32_t little(std::span<const std::uint8_t> bytes, std::size_t at, int size)
{
    // Built from the highest byte down, so the bytes 44 AC give 0xAC44, which is 44100. There is
    // no bounds check here: the caller must know that `size` bytes lie at `at`.
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

bool tagAt(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag)
{
    return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

struct Shape {
    std::uint32_t format = 0;
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t bits = 0;
    bool haveFormat = false;
    std::uint64_t dataBytes = 0;
    bool haveData = false;
};

Shape shapeOf(std::span<const std::uint8_t> bytes)
{
    Shape shape;
    // Chunks start after the 12 bytes of RIFF, length and WAVE; each has an 8-byte head of tag and
    // size.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint64_t size = little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (tagAt(bytes, at, "fmt ") && size >= 16 && body + 16 <= bytes.size()) {
            shape.format = little(bytes, body, 2);
            shape.channels = little(bytes, body + 2, 2);
            shape.rate = little(bytes, body + 4, 4);
            shape.bits = little(bytes, body + 14, 2);
            shape.haveFormat = true;
        } else if (tagAt(bytes, at, "data") && !shape.haveData) {
            // A length past the end counts only what is there.
            shape.dataBytes = std::min<std::uint64_t>(size, bytes.size() - body);
            shape.haveData = true;
        }
        // Chunks are padded to even length: a body at 44 of 5 bytes puts the next head at 50. The
        // sum is 64 bits wide, so a huge size cannot wrap, and the clamp to the end stops the
        // loop.
        at = static_cast<std::size_t>(std::min<std::uint64_t>(body + size + (size & 1), bytes.size()));
    }
    return shape;
}

}  // namespace

// Difference 54: rate, channels, sample size and length are checked before
// any memory is asked for.
std::optional<std::string> wavRefusal(std::span<const std::uint8_t> bytes)
{
    if (!tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) {
        return std::nullopt;  // not a WAV file: the decoder says no by itself
    }
    const Shape shape = shapeOf(bytes);
    if (!shape.haveFormat) {
        return "no format chunk";
    }
    constexpr std::uint32_t pcm = 1, floating = 3, extensible = 0xfffe;
    if (shape.format != pcm && shape.format != floating && shape.format != extensible) {
        return "format " + std::to_string(shape.format) + " is not plain PCM";
    }
    if (shape.channels < 1 || shape.channels > 8) {
        return std::to_string(shape.channels) + " channels";
    }
    if (shape.rate < 1000 || shape.rate > 384000) {
        return "a sample rate of " + std::to_string(shape.rate) + " Hz";
    }
    if (shape.bits != 8 && shape.bits != 16 && shape.bits != 24 && shape.bits != 32 && shape.bits != 64) {
        return std::to_string(shape.bits) + " bits a sample";
    }
    // At least 1 after the checks above, so the divisions below never meet a zero.
    const std::uint64_t frameBytes = std::uint64_t{shape.channels} * (shape.bits / 8);
    // For 44100 Hz, two channels and 16 bits the limit is 30 * 44100 * 4 = 5292000 bytes; exactly
    // that many still pass.
    if (shape.dataBytes > std::uint64_t{longestEffectSeconds} * shape.rate * frameBytes) {
        const std::uint64_t seconds = shape.dataBytes / frameBytes / shape.rate;
        return "it lasts " + std::to_string(seconds) + " s, longer than " + std::to_string(longestEffectSeconds) + " s";
    }
    return std::nullopt;
}

}  // namespace zekra::media
