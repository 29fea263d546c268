#pragma once
// Building MIDI files byte by byte for the tests.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zekra::test {

using Bytes = std::vector<std::uint8_t>;

void append(Bytes& out, std::initializer_list<int> bytes);
void putBe(Bytes& out, std::uint32_t value, int count);
void putVlq(Bytes& out, std::uint32_t value);

// "MThd" with length 6, then format, track count and division.
Bytes header(int format, int tracks, int division);

// An "MTrk" chunk around the body, its length declared as given (by
// default the body's own).
void addTrack(Bytes& file, const Bytes& body);
void addTrack(Bytes& file, const Bytes& body, std::uint32_t declaredLength);

}  // namespace zekra::test
