#pragma once
// The background music, driven by command strings to the media device.

#include <cstddef>

namespace zekra {

// The command being sent, zero-terminated.
inline constexpr std::size_t mciCmdSize = 128;
extern char mciCmd[mciCmdSize];

// Sends one command ("open bgm.mid alias BGM", "play BGM", ...) through
// mciCmd; a longer text is cut to fit. The device's answer is ignored.
void sendMusicCommand(const char* text);

// Restarts the music every 190 seconds of play.
void loopMusic();

// A pause of play: the music stops where it is and resumes there, and the
// 190-second loop does not count the time it stood.
void pauseMusic();
void resumeMusic();

}  // namespace zekra
