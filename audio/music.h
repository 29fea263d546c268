#pragma once
// The background music, driven by command strings to the media device.

namespace zekra {

// Sends one command ("open bgm.mid alias BGM", "play BGM", ...). The
// device's answer is ignored.
void sendMusicCommand(const char* text);

// Restarts the music every 190 seconds of play.
void loopMusic();

}  // namespace zekra
