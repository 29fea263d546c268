/*
 * Turns a game's summary into comment lines and back, and matches stored games with table entries
 * to choose the ones to keep. Writer and reader share the line prefixes, and names are quoted on
 * the way out and unquoted on the way in, so that they can be compared with the table's decoded
 * names. The matching and the keeping rule both go by position, so the games must come oldest
 * first.
 */
#include "scores/replay_keeping.h"

#include <charconv>

#include "scores/shift_jis.h"

namespace zekra {

namespace {

constexpr std::string_view kDate = "# date: ";
constexpr std::string_view kScore = "# score: ";
constexpr std::string_view kFrames = "# frames: ";
constexpr std::string_view kName = "# name: ";

// A name in double quotes, with backslash, quote and control characters
// escaped, so that any name stays on its line and reads back exactly.
void appendQuoted(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            // Two hex digits, high half first: a tab, byte 9, becomes \x09. Bytes from 0x80 up
            // pass unchanged, which leaves UTF-8 text readable.
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // Lower case only, as appendQuoted writes them; an upper case digit makes the escape
    // unreadable.
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Undoes appendQuoted. An unknown or cut short escape refuses the whole name instead of giving
// part of it.
std::optional<std::string> unquote(std::string_view text)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        return std::nullopt;
    }
    text = text.substr(1, text.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
        } else if (i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            // Steps onto the escaped character, so the loop's own step then passes it and a
            // doubled backslash is not read twice.
            out += text[++i];
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 &&
                   hexDigit(text[i + 3]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// The text must be a number from end to end: empty text, a leading space or plus sign, trailing
// characters and values beyond 32 bits all give nothing.
std::optional<std::int32_t> numberOf(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string summaryComments(const GameSummary& summary)
{
    std::string out = "# A game of Zekra: zekra-replay FILE replays it, zekra --watch FILE shows it.\n";
    out += kDate;
    out += summary.date;
    out += '\n';
    out += kScore;
    out += std::to_string(summary.score);
    out += '\n';
    out += kFrames;
    out += std::to_string(summary.frames);
    out += '\n';
    for (const std::string& name : summary.names) {
        out += kName;
        appendQuoted(out, name);
        out += '\n';
    }
    return out;
}

std::optional<GameSummary> readSummary(std::string_view text)
{
    GameSummary summary;
    bool haveScore = false;
    // Only the comment lines at the top: the directives end the summary.
    while (!text.empty() && text.front() == '#') {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Takes the line off before it is looked at, so each pass shortens the text; a last line
        // without a newline leaves it empty and ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Lines ending in CR LF are accepted; a CR left on would spoil the number and the closing
        // quote.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.starts_with(kDate)) {
            summary.date = std::string(line.substr(kDate.size()));
        } else if (line.starts_with(kScore)) {
            const auto score = numberOf(line.substr(kScore.size()));
            // An unreadable score refuses the summary, since games are matched by score.
            // Unreadable frames below count as 0, and an unreadable name is left out.
            if (!score) {
                return std::nullopt;
            }
            summary.score = *score;
            haveScore = true;
        } else if (line.starts_with(kFrames)) {
            summary.frames = numberOf(line.substr(kFrames.size())).value_or(0);
        } else if (line.starts_with(kName)) {
            if (auto name = unquote(line.substr(kName.size()))) {
                summary.names.push_back(std::move(*name));
            }
        }
    }
    if (!haveScore) {
        return std::nullopt;
    }
    return summary;
}

std::string tableName(const NameSlot& slot)
{
    return decodeName(nameBytes(slot));
}

std::array<std::optional<std::size_t>, 5> gamesOfTable(const std::vector<StoredGame>& games, const ScoreRecord& table)
{
    std::array<std::optional<std::size_t>, 5> found;
    // One flag for each name of each game. Games without a summary keep an empty list, which the
    // loop below does not index because it skips them first.
    std::vector<std::vector<bool>> nameTaken(games.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        if (games[i].summary) {
            nameTaken[i].assign(games[i].summary->names.size(), false);
        }
    }
    for (std::size_t place = 0; place < 5; ++place) {
        const std::string name = tableName(table.hiName[place]);
        // Counts down from the newest game and stops at the first match. The test comes before the
        // decrement, so index 0 is still visited and the unsigned index is not used after
        // wrapping.
        for (std::size_t i = games.size(); i-- > 0 && !found[place];) {
            const auto& summary = games[i].summary;
            if (!summary || summary->score != table.hiScore[place]) {
                continue;
            }
            for (std::size_t n = 0; n < summary->names.size(); ++n) {
                if (!nameTaken[i][n] && summary->names[n] == name) {
                    // Two places with the same score and name need two such names, in one game or
                    // in two: if the newest game entered the name once, the second place goes to
                    // an older game.
                    nameTaken[i][n] = true;
                    found[place] = i;
                    break;
                }
            }
        }
    }
    return found;
}

std::vector<bool> keptGames(const std::vector<StoredGame>& games, const ScoreRecord& table)
{
    std::vector<bool> kept(games.size(), false);
    // With 53 games this starts at index 3. The size test comes first because the unsigned
    // subtraction would wrap with fewer than 50.
    for (std::size_t i = games.size() > kKeptGames ? games.size() - kKeptGames : 0; i < games.size(); ++i) {
        kept[i] = true;
    }
    // Adds to the recent games, so an entry's game stays however old it is, and one that is also
    // recent counts once.
    for (const auto& index : gamesOfTable(games, table)) {
        if (index) {
            kept[*index] = true;
        }
    }
    return kept;
}

}  // namespace zekra
