#pragma once
// The one audio device of the program, shared by the music and the effects.

namespace zekra::media {

// Frames per device buffer: about 12 ms at 44100 Hz, so that an effect
// starts well within 30 ms of its call.
inline constexpr int bufferFrames = 512;
inline constexpr int sampleRate = 44100;

// The fixed mixer channel of the effects: a new one cuts the last one off.
inline constexpr int effectChannel = 0;

// Opens the device on first use, with the music's hook. Without a usable
// device it falls back to SDL's silent driver and says so once on standard
// error. False only when even that fails. Later calls return the first
// outcome.
bool ensureAudioDevice();

// Frees what SDL keeps for the calling thread; for threads not made by SDL
// that used the device, before they end.
void releaseThreadAudioState();

// The effects' level: 0 (silent) to 1 (the designed level, well under the
// files' own peaks, so that effect and music together never clip).
void setEffectsGain(float gain);

}  // namespace zekra::media
