#pragma once
// The replay file of zekra-replay: the generator's seed, the number of play
// frames, the power-up interval, the changes of keys and interval by frame
// and the settings of its pictures.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zekra::replay {

struct KeyChange {
    std::int32_t frame = 0;  // from this play frame on (frames count from 1)
    std::uint16_t keys = 0;  // the bit set of the five masks

    bool operator==(const KeyChange&) const = default;
};

struct PowerIntervalChange {
    std::int32_t frame = 0;     // from this play frame on, its power-up drop included
    std::int32_t interval = 0;  // frames between drops, at least 1

    bool operator==(const PowerIntervalChange&) const = default;
};

// A picture setting switched during the game (a dialog, challenge mode).
struct SwitchChange {
    std::int32_t frame = 0;  // from this play frame on
    bool on = false;

    bool operator==(const SwitchChange&) const = default;
};

// The settings that change only the pictures of a replay, never its world.
struct PictureSettings {
    bool fullSprites = true;                        // sprites full|simple
    bool background = false;                        // background on|off
    std::optional<std::uint32_t> stars;             // the generator's state the star field is prepared with
    std::uint32_t starsMoved = 0;                   // star frames the field ran before the game's first
    std::vector<SwitchChange> spritesChanges{};     // spritesFrom, frames strictly increasing
    std::vector<SwitchChange> backgroundChanges{};  // backgroundFrom, frames strictly increasing

    // Whether the star field is ever drawn, at the start or from a change.
    bool anyBackground() const;

    bool operator==(const PictureSettings&) const = default;
};

struct ReplayScript {
    std::uint32_t seed = 0;
    std::int32_t frames = 0;
    std::int32_t powerInterval = 1500;
    std::vector<KeyChange> keyChanges;                      // frames strictly increasing
    std::vector<PowerIntervalChange> powerIntervalChanges;  // frames strictly increasing
    PictureSettings pictures;

    bool operator==(const ReplayScript&) const = default;
};

struct ParseError {
    std::int32_t line = 0;  // 1-based; one past the last line for a missing directive
    std::string message;
};

struct ParseResult {
    ReplayScript script;
    std::optional<ParseError> error;
};

// Reads the whole text of a replay file. Stops at the first bad line. A
// UTF-8 byte-order mark at the very start is skipped.
ParseResult parseReplay(std::string_view text);

// The largest replay file read: a game of hours is a few MiB.
inline constexpr std::size_t kReplayFileLimit = 64u << 20;

// Reads the replay file at `path` into `text`, only when it is a regular
// file of at most 64 MiB, opened without waiting. Returns the line that
// says why not ("cannot open F", "cannot read F: not a regular file", ...).
std::optional<std::string> readReplayFile(const std::string& path, std::string& text);

// Text from a file or a command line made safe for a message line: control
// bytes (and the backslash) as \xNN escapes, cut after `most` bytes with
// "..." after it.
std::string printable(std::string_view text, std::size_t most = std::string_view::npos);

}  // namespace zekra::replay
