#pragma once
// What a recorded game's file says about the game in its first comment
// lines, and which recorded games the folder keeps: the last 50, and the
// game of every entry still in the BEST 5 table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scores/score_file.h"

namespace zekra {

inline constexpr std::size_t kKeptGames = 50;

struct GameSummary {
    std::string date;  // as written, e.g. "2026-12-20 12:01:40 +0100"
    std::int32_t score = 0;
    std::int32_t frames = 0;
    // Each name entered at the game over, as the BEST 5 table shows it
    // (UTF-8); none when the score did not reach the table.
    std::vector<std::string> names;

    bool operator==(const GameSummary&) const = default;
};

// The comment lines that open the game's file.
std::string summaryComments(const GameSummary& summary);

// Reads the summary back from a file's opening lines. Without a score line
// there is none, and such a file is never an entry's game.
std::optional<GameSummary> readSummary(std::string_view text);

// A name of the table as the summaries hold it.
std::string tableName(const NameSlot& slot);

struct StoredGame {
    std::string fileName;
    std::optional<GameSummary> summary;
};

// For each place of the table, the index in `games` (oldest first) of the
// game that made the entry: the newest game with that score that entered
// that name, each name of a game serving one entry. Places no game made
// are empty.
std::array<std::optional<std::size_t>, 5> gamesOfTable(const std::vector<StoredGame>& games, const ScoreRecord& table);

// For each game (oldest first), whether the folder keeps it: one of the
// last 50, or the game of an entry of the table.
std::vector<bool> keptGames(const std::vector<StoredGame>& games, const ScoreRecord& table);

}  // namespace zekra
