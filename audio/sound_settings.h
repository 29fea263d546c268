#pragma once
// What the player sets about the sound: the volumes of the music and of
// the effects (settings.musicVolume and settings.effectsVolume, 0 to 100,
// where 100 is the designed mix), and the mute key's switch.

namespace zekra {

// Hands the volumes and the mute to the audio device; call after a change.
void applySoundSettings();

// Difference 26: all sound off, or on again. The music plays on unheard and
// its commands answer as ever.
void toggleMute();
void setMuted(bool muted);
bool soundMuted();

}  // namespace zekra
