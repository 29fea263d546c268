/*
 * Builds MIDI data at the end of a byte vector, with fixed-width numbers highest byte first
 * through putBe and variable-length ones through putVlq. No value is checked, so broken files can
 * be built too.
 */
#include "tests/media/midi_bytes.h"

namespace zekra::test {

void append(Bytes& out, std::initializer_list<int> bytes)
{
    for (int b : bytes) {
        out.push_back(static_cast<std::uint8_t>(b));
    }
}

void putBe(Bytes& out, std::uint32_t value, int count)
{
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void putVlq(Bytes& out, std::uint32_t value)
{
    // The last group goes in first, with its top bit clear; each higher one is put before it with
    // the top bit set. So 480 becomes 0x83 0x60, and 0 still gives one byte.
    Bytes groups{static_cast<std::uint8_t>(value & 0x7f)};
    while ((value >>= 7) != 0) {
        groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7f)));
    }
    out.insert(out.end(), groups.begin(), groups.end());
}

Bytes header(int format, int tracks, int division)
{
    Bytes out{'M', 'T', 'h', 'd'};
    putBe(out, 6, 4);
    putBe(out, static_cast<std::uint32_t>(format), 2);
    putBe(out, static_cast<std::uint32_t>(tracks), 2);
    putBe(out, static_cast<std::uint32_t>(division), 2);
    return out;
}

void addTrack(Bytes& file, const Bytes& body, std::uint32_t declaredLength)
{
    append(file, {'M', 'T', 'r', 'k'});
    putBe(file, declaredLength, 4);
    file.insert(file.end(), body.begin(), body.end());
}

void addTrack(Bytes& file, const Bytes& body)
{
    addTrack(file, body, static_cast<std::uint32_t>(body.size()));
}

}  // namespace zekra::test
