#pragma once
// Reading a Standard MIDI File into the channel messages of its tracks,
// merged and timed in frames of the output rate. Lenient, as players are:
// a track that breaks off plays up to where it breaks, unknown chunks are
// skipped; but never a read past the bytes given, and nothing past the
// longest tune this program plays.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zekra::media {

// One channel message (note, controller, program, pressure, bend).
struct MidiEvent {
    std::uint32_t frame;  // when, in output frames from the start
    std::uint8_t status;  // 0x80..0xEF: kind and channel
    std::uint8_t data1;
    std::uint8_t data2;  // 0 for messages with one data byte
};

struct MidiTune {
    std::vector<MidiEvent> events;  // in time order; equal times keep file order
    std::uint32_t endFrame = 0;     // the last event or end of track
};

// Whether the bytes start with a usable MIDI header: "MThd", a length of
// at least 6, format 0 to 2 and a nonzero division.
bool isMidiHeader(std::span<const std::uint8_t> bytes);

// The tune, or nothing without a usable header. Times past maxFrames are
// dropped.
std::optional<MidiTune> parseMidi(std::span<const std::uint8_t> bytes, int frameRate, std::uint32_t maxFrames);

// The most events the tune sends in any one second of it (`frameRate`
// frames): the synthesiser's work grows with it.
std::size_t busiestSecond(const MidiTune& tune, int frameRate);

}  // namespace zekra::media
