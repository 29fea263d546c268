#pragma once
// The WAV effects.

namespace zekra {

// Plays a WAV file from the current directory asynchronously; a new effect
// cuts off the one still sounding.
void playWave(const char* name);

// Reads and decodes the five effects of the current directory before the
// first frame, so that no frame of play waits for one.
void prepareEffects();

// Plays the one effect that the frame's requests ask for.
void playEffects();

}  // namespace zekra
