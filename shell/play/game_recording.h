#pragma once
// Every game played in the window, recorded into replays/ of the game
// folder: the frame tick notes what the world reads, the game-over
// sequence the names entered, and the file is handed to the folder's
// writer at the game's end or at the program's end.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zekra {

// Opens the folder at the window's creation; nothing is recorded without it
// (or when it cannot be written).
void openGameRecording();
// Saves a game under way and waits for the files being written.
void closeGameRecording();

// The frame tick, in each play frame: before the world moves (a game's
// first frame begins the recording), before the power-up drop, and at the
// frame's end.
void recordBeforeMove();
void recordBeforeAdvance();
void recordFrameEnd();

// The game-over sequence: a name typed into the name entry, and the end of
// the game, within its last frame, once the names are in.
void recordNameEntered(const std::string& typed);
void recordGameEnd();
// Retry: a game still recorded (not ended by a game over) ends here.
void endRecordingAtReset();

// The recorded file of each place of the BEST 5 table, where it is still
// in the folder.
std::array<std::optional<std::filesystem::path>, 5> recordedGamesOfTable();

// For tests that watch a game from outside, built only with
// ZEKRA_TEST_HOOKS: when ZEKRA_TEST_GAME_ENDS names a file, each game's end
// appends "end F S" (play frames, score) to it, as zekra-replay's last line
// reads.
#if ZEKRA_TEST_HOOKS
void noteGameEndForTests(std::int32_t frames, std::int32_t finalScore);
#else
inline void noteGameEndForTests(std::int32_t, std::int32_t) {}
#endif

}  // namespace zekra
