/*
 * Turns the text of a replay file into a ReplayScript, or into the first error with its line
 * number. The text is cut into lines and the lines into tokens, all of them views into the
 * caller's text. A line's first token picks the code that checks the values and stores them in the
 * parser's one shared result; a recorded error ends the loop over the lines. Rules that involve
 * several lines wait until all are read, so directives may stand in any order, except that the
 * frames of each kind of change must rise. Reading the file from disk and escaping text for
 * messages are separate steps.
 */
#include "world/replay/replay_file.h"

#include <cstdint>
#include <utility>

#include "platform/runtime/regular_file.h"

namespace zekra::replay {

namespace {

// Blank lines are kept, so that line numbers stay right, but a newline at the very end adds no
// line: "a\n\nb\n" gives "a", "" and "b". The views point into `text`, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back(text);
            break;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A line without its comment and its carriage return, cut at spaces and tabs.
std::vector<std::string_view> tokensOf(std::string_view line)
{
    // Files with CRLF line ends leave this byte on the line; kept, it would become part of the
    // last token, and "12\r" is no number.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // A '#' starts a comment even inside a token: "seed 5#x" reads as "seed 5".
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        // Spaces at the end of the line bring the loop here with nothing collected; the test keeps
        // an empty token out of the list.
        if (i > start) {
            tokens.push_back(line.substr(start, i - start));
        }
    }
    return tokens;
}

// Plain decimal digits within [low, high]; leading zeros are fine, signs are not.
std::optional<std::uint64_t> numberIn(std::string_view token, std::uint64_t low, std::uint64_t high)
{
    if (token.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : token) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // `value` is at most `high` before this step. With the largest limit used here,
        // 4294967295, the result is at most 42949672959, far inside 64 bits.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > high) {
            return std::nullopt;  // also keeps the sum from overflowing
        }
    }
    // The lower limit can be tested only after the last digit, since the first digits of a good
    // number may lie below it: with low 10, "15" passes through 1.
    if (value < low) {
        return std::nullopt;
    }
    return value;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How much of a bad token an error line repeats.
constexpr std::size_t kShownTokenBytes = 32;

// Both limits are 64-bit like numberIn's result, so a value is checked before it is narrowed to
// its field and the casts lose nothing.
constexpr std::uint64_t kMaxInt32 = 2147483647;
constexpr std::uint64_t kMaxUint32 = 4294967295;

class Parser {
public:
    ParseResult run(std::string_view text)
    {
        // Common editors save one; it is no directive.
        if (text.starts_with(kByteOrderMark)) {
            text.remove_prefix(kByteOrderMark.size());
        }
        const std::vector<std::string_view> lines = splitLines(text);
        // Lines after the first bad one are not looked at, so the script in a failed result holds
        // only what came before it.
        for (std::size_t i = 0; i < lines.size() && !result_.error; ++i) {
            parseLine(static_cast<std::int32_t>(i + 1), tokensOf(lines[i]));
        }
        if (!result_.error) {
            const auto after = static_cast<std::int32_t>(lines.size() + 1);
            if (!haveSeed_) {
                fail(after, "missing seed");
            } else if (!haveFrames_) {
                fail(after, "missing frames");
            } else if (result_.script.pictures.anyBackground() && !result_.script.pictures.stars) {
                // A backgroundFrom line that switches on counts too: "background off" with
                // "backgroundFrom 50 on" still needs the star field's start state.
                fail(after, "background on: needs a stars line");
            } else if (starsMovedLine_ != 0 && !result_.script.pictures.stars) {
                // Asks whether the line was given, not for its value, so "starsMoved 0" without
                // stars is refused as well.
                fail(after, "starsMoved: needs a stars line");
            }
        }
        return result_;
    }

private:
    // Only records the error. The caller must return by itself; run then stops before the next
    // line.
    void fail(std::int32_t line, std::string message) { result_.error = ParseError{line, std::move(message)}; }

    // One value, or fails with "<directive>: <what>".
    std::optional<std::uint64_t> single(std::int32_t line, const std::vector<std::string_view>& tokens,
                                        std::uint64_t low, std::uint64_t high)
    {
        // The count includes the directive itself. tokens[0] exists because parseLine has already
        // returned for a line without tokens.
        if (tokens.size() != 2) {
            fail(line, std::string(tokens[0]) + ": expected one value");
            return std::nullopt;
        }
        const auto value = numberIn(tokens[1], low, high);
        if (!value) {
            fail(line, std::string(tokens[0]) + ": value must be a number from " + std::to_string(low) + " to " +
                           std::to_string(high));
        }
        return value;
    }

    void parseLine(std::int32_t line, const std::vector<std::string_view>& tokens)
    {
        if (tokens.empty()) {
            return;
        }
        const std::string_view directive = tokens[0];
        ReplayScript& s = result_.script;
        if (directive == "seed") {
            if (haveSeed_) {
                return fail(line, "seed given twice");
            }
            if (const auto v = single(line, tokens, 0, kMaxUint32)) {
                s.seed = static_cast<std::uint32_t>(*v);
                // 0 is a valid seed, so a flag, not the value, tells whether the line was given.
                haveSeed_ = true;
            }
        } else if (directive == "frames") {
            if (haveFrames_) {
                return fail(line, "frames given twice");
            }
            if (const auto v = single(line, tokens, 0, kMaxInt32)) {
                s.frames = static_cast<std::int32_t>(*v);
                haveFrames_ = true;
            }
        } else if (directive == "powerInterval") {
            if (havePowerInterval_) {
                return fail(line, "powerInterval given twice");
            }
            // The one single-valued number here that must not be 0. The line may be missing: run
            // doesn't ask for it, and the script keeps its default of 1500.
            if (const auto v = single(line, tokens, 1, kMaxInt32)) {
                s.powerInterval = static_cast<std::int32_t>(*v);
                havePowerInterval_ = true;
            }
        } else if (directive == "powerIntervalFrom") {
            parsePowerIntervalFrom(line, tokens);
        } else if (directive == "keys") {
            parseKeys(line, tokens);
        } else if (!parsePictureDirective(line, tokens)) {
            // The token comes straight from the file, so it is escaped and cut before it goes into
            // the message.
            fail(line, "unknown directive '" + printable(directive, kShownTokenBytes) + "'");
        }
    }

    void parseKeys(std::int32_t line, const std::vector<std::string_view>& tokens)
    {
        if (tokens.size() != 3) {
            return fail(line, "keys: expected a frame and a key set");
        }
        const auto frame = numberIn(tokens[1], 1, kMaxInt32);
        if (!frame) {
            return fail(line, "keys: frame must be a number from 1 to 2147483647");
        }
        // Five keys, one bit each: 0 is no key held and 31 (binary 11111) is all five. The set
        // replaces the previous one, so a release is written as a new set without that bit.
        const auto mask = numberIn(tokens[2], 0, 31);
        if (!mask) {
            return fail(line, "keys: key set must be a number from 0 to 31");
        }
        std::vector<KeyChange>& changes = result_.script.keyChanges;
        // Equal frames are refused too: after "keys 10 1" the next keys line may name frame 11 but
        // not 10. ScriptInputs takes at most one change of a list per frame and relies on this
        // order.
        if (!changes.empty() && static_cast<std::int64_t>(*frame) <= changes.back().frame) {
            return fail(line, "keys: frame must be greater than the previous keys line's");
        }
        changes.push_back({static_cast<std::int32_t>(*frame), static_cast<std::uint16_t>(*mask)});
    }

    // A change of the interval made during the game (the difficulty dialog).
    void parsePowerIntervalFrom(std::int32_t line, const std::vector<std::string_view>& tokens)
    {
        if (tokens.size() != 3) {
            return fail(line, "powerIntervalFrom: expected a frame and an interval");
        }
        const auto frame = numberIn(tokens[1], 1, kMaxInt32);
        if (!frame) {
            return fail(line, "powerIntervalFrom: frame must be a number from 1 to 2147483647");
        }
        // The same lower limit as for powerInterval, so no change can bring in an interval of 0
        // frames.
        const auto interval = numberIn(tokens[2], 1, kMaxInt32);
        if (!interval) {
            return fail(line, "powerIntervalFrom: interval must be a number from 1 to 2147483647");
        }
        // The order is kept within this list only; a keys line may name the same frame or a later
        // one before this line.
        std::vector<PowerIntervalChange>& changes = result_.script.powerIntervalChanges;
        if (!changes.empty() && static_cast<std::int64_t>(*frame) <= changes.back().frame) {
            return fail(line, "powerIntervalFrom: frame must be greater than the previous powerIntervalFrom line's");
        }
        changes.push_back({static_cast<std::int32_t>(*frame), static_cast<std::int32_t>(*interval)});
    }

    // sprites, background and stars; false for any other directive.
    bool parsePictureDirective(std::int32_t line, const std::vector<std::string_view>& tokens)
    {
        const std::string_view directive = tokens[0];
        PictureSettings& p = result_.script.pictures;
        if (directive == "stars") {
            // Tests whether a value is there, not what it is: "stars 0" counts as given.
            if (p.stars) {
                fail(line, "stars given twice");
            } else if (const auto v = single(line, tokens, 0, kMaxUint32)) {
                p.stars = static_cast<std::uint32_t>(*v);
            }
            // True means the directive was known, even if its value was bad. With false, parseLine
            // would replace the error just recorded with "unknown directive".
            return true;
        }
        if (directive == "starsMoved") {
            if (starsMovedLine_ != 0) {
                fail(line, "starsMoved given twice");
            } else if (const auto v = single(line, tokens, 0, kMaxUint32)) {
                p.starsMoved = static_cast<std::uint32_t>(*v);
                starsMovedLine_ = line;
            }
            return true;
        }
        if (directive == "sprites") {
            // The first word of the pair stands for true, here and in the three calls below.
            readSwitch(line, tokens, "full", "simple", spritesLine_, p.fullSprites);
            return true;
        }
        if (directive == "background") {
            readSwitch(line, tokens, "on", "off", backgroundLine_, p.background);
            return true;
        }
        if (directive == "spritesFrom") {
            readSwitchFrom(line, tokens, "full", "simple", p.spritesChanges);
            return true;
        }
        if (directive == "backgroundFrom") {
            readSwitchFrom(line, tokens, "on", "off", p.backgroundChanges);
            return true;
        }
        return false;
    }

    // "<directive> F on-word|off-word": a switch from play frame F on.
    void readSwitchFrom(std::int32_t line, const std::vector<std::string_view>& tokens, std::string_view on,
                        std::string_view off, std::vector<SwitchChange>& changes)
    {
        const std::string directive(tokens[0]);
        if (tokens.size() != 3) {
            return fail(line, directive + ": expected a frame and " + std::string(on) + " or " + std::string(off));
        }
        const auto frame = numberIn(tokens[1], 1, kMaxInt32);
        if (!frame) {
            return fail(line, directive + ": frame must be a number from 1 to 2147483647");
        }
        if (tokens[2] != on && tokens[2] != off) {
            return fail(line, directive + ": expected " + std::string(on) + " or " + std::string(off));
        }
        if (!changes.empty() && static_cast<std::int64_t>(*frame) <= changes.back().frame) {
            return fail(line, directive + ": frame must be greater than the previous " + directive + " line's");
        }
        // The word is one of the two by now, so anything but `on` means off.
        changes.push_back({static_cast<std::int32_t>(*frame), tokens[2] == on});
    }

    // "<directive> on-word|off-word", given once; seenAt keeps its line.
    void readSwitch(std::int32_t line, const std::vector<std::string_view>& tokens, std::string_view on,
                    std::string_view off, std::int32_t& seenAt, bool& setting)
    {
        const std::string directive(tokens[0]);
        // Line numbers start at 1, so 0 means not given yet.
        if (seenAt != 0) {
            return fail(line, directive + " given twice");
        }
        if (tokens.size() != 2 || (tokens[1] != on && tokens[1] != off)) {
            return fail(line, directive + ": expected " + std::string(on) + " or " + std::string(off));
        }
        // Stored only once the word is known to be good; a bad line leaves the setting at its
        // default.
        setting = tokens[1] == on;
        seenAt = line;
    }

    // Gathered over one text and not reset by run, so a Parser serves for a single text.
    ParseResult result_;
    std::int32_t spritesLine_ = 0;
    std::int32_t backgroundLine_ = 0;
    std::int32_t starsMovedLine_ = 0;
    bool haveSeed_ = false;
    bool haveFrames_ = false;
    bool havePowerInterval_ = false;
};

}  // namespace

bool PictureSettings::anyBackground() const
{
    bool any = background;
    for (const SwitchChange& change : backgroundChanges) {
        any = any || change.on;
    }
    return any;
}

ParseResult parseReplay(std::string_view text)
{
    // A new Parser each time, so no flag or value of an earlier text is carried over.
    return Parser{}.run(text);
}

std::string printable(std::string_view text, std::size_t most)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // The limit counts bytes of the input, not of the output: 32 control bytes become 128
    // characters, since each takes four.
    const bool cut = text.size() > most;
    std::string out;
    for (const char c : text.substr(0, most)) {
        // Where char is signed, bytes from 0x80 up are negative. They would pass the test below
        // 0x20 and give wrong indexes into kHex; as unsigned they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so that a literal "\x1b" in the text can be told from an
        // escaped control byte.
        if (byte < 0x20 || byte == 0x7F || byte == '\\') {
            out += "\\x";
            // High half first, then the low half: 0x1B gives "1" and "b", so "\x1b".
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    if (cut) {
        out += "...";
    }
    return out;
}

// Difference 53: a FIFO, a device or a huge sparse file is refused at once.
std::optional<std::string> readReplayFile(const std::string& path, std::string& text)
{
    // Only the messages use the escaped form; the file is opened by the path as given.
    const std::string shown = printable(path);
    switch (readRegularFile(path.c_str(), kReplayFileLimit, text)) {
    case FileRefusal::none: return std::nullopt;
    case FileRefusal::cannotOpen: return "cannot open " + shown;
    case FileRefusal::notRegular: return "cannot read " + shown + ": not a regular file";
    // This text repeats kReplayFileLimit (64u << 20, or 67108864 bytes) and must change with it.
    case FileRefusal::tooLarge: return "cannot read " + shown + ": larger than 64 MiB";
    case FileRefusal::cannotRead: break;
    }
    return "cannot read " + shown;
}

}  // namespace zekra::replay
