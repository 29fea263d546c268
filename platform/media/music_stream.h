#pragma once
// The music as the audio device plays it: one rendered tune and a position
// in it. The commands return at once; the device's mixing thread reads the
// position and moves it on while the tune plays.

#include <cstdint>
#include <string>
#include <vector>

namespace zekra::media::music {

// Replaces the tune (if any) with the file's, silent at its start. The
// file is rendered in the background; a tune played before its sound is
// ready starts as soon as it is. `name` names the file in a complaint.
void load(std::vector<std::uint8_t> midiFile, std::string name = "the tune");
void unload();

void play();
void stop();    // keeps the position
void rewind();  // to the first frame, without playing

// 0 (silent) to 1 (as rendered). While silent a playing tune moves on.
void setGain(float gain);

// Where the tune is, in frames from its start.
std::uint32_t position();

// Test seam: only the tests call this.
// The whole tune is rendered (or could not be), so it plays without waiting.
bool rendered();

// Whether the next `count` frames from the position are rendered, or the
// tune has ended (or is none): a mix of that many then waits for nothing.
bool readyFor(std::uint32_t count);

// The mixer's music hook.
void mix(void* unused, std::uint8_t* stream, int length);

}  // namespace zekra::media::music
