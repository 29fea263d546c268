#pragma once
// The WAV effects.

namespace zekra {

// Plays a WAV file from the current directory asynchronously; a new effect
// cuts off the one still sounding.
void playWave(const char* name);

// Reads and decodes the five effects of the current directory beside the
// start-up, so that neither the first title frame nor a frame of play waits
// for one; the first effect played waits for them if they are not ready.
void prepareEffects();

// Waits for the effects still being prepared: at exit, before the sound
// device closes.
void finishEffects();

// Plays the one effect that the frame's requests ask for.
void playEffects();

}  // namespace zekra
