// The replay file: accepted forms, and the first bad line of every kind of
// bad input.

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "world/replay/replay_file.h"

namespace zekra::replay {
namespace {

// Keys lines are held to their own rising order, not to the length of the game: frames reads 40
// here, yet changes at frame 2147483647 are kept. The seed line also comes after two keys lines,
// so no directive has to lead the file.
TEST(ReplayFileTest, DirectivesInAnyOrderCommentsAndCarriageReturns)
{
    // Each line tries one liberty of the format. A comment may follow its value without a space,
    // so 24#fire gives 24. Tabs separate as spaces do, 0040 is decimal 40 and not octal, and the
    // last line needs no newline.
    const ParseResult r = parseReplay(
        "# a ship held left\r\n"
        "\r\n"
        "keys 1 8   # left\r\n"
        "\tframes\t0040\r\n"
        "keys 3 24#fire too\n"
        "   \n"
        "seed 4294967295\n"
        "powerInterval 400\n"
        "keys 2147483647 31");
    // The streamed text is evaluated just when the assertion fails, and then error holds a value,
    // so reading through it here is sound.
    ASSERT_FALSE(r.error.has_value()) << r.error->line << ": " << r.error->message;
    EXPECT_EQ(r.script.seed, 4294967295u);
    EXPECT_EQ(r.script.frames, 40);
    EXPECT_EQ(r.script.powerInterval, 400);
    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter vector.
    ASSERT_EQ(r.script.keyChanges.size(), 3u);
    EXPECT_EQ(r.script.keyChanges[0].frame, 1);
    EXPECT_EQ(r.script.keyChanges[0].keys, 8);
    EXPECT_EQ(r.script.keyChanges[1].frame, 3);
    EXPECT_EQ(r.script.keyChanges[1].keys, 24);
    EXPECT_EQ(r.script.keyChanges[2].frame, 2147483647);
}

// Seed and frames are the two lines a file must have. Seed 0 counts as given, frames reaches the
// top of a signed 32-bit number, and without a powerInterval line the interval is 1500.
TEST(ReplayFileTest, DefaultsAndBounds)
{
    const ParseResult r = parseReplay("seed 0\nframes 2147483647\n");
    ASSERT_FALSE(r.error.has_value());
    EXPECT_EQ(r.script.powerInterval, 1500);
    EXPECT_EQ(r.script.frames, 2147483647);
    EXPECT_TRUE(r.script.keyChanges.empty());
}

// The line is counted from 1, with blank and comment lines included. The text is a plain C string,
// so a case with a NUL byte inside cannot be written in this form.
struct BadCase {
    const char* name;
    const char* text;
    std::int32_t line;
};

// Each text is refused, naming its first bad line and saying why.
void expectFirstBadLines(std::span<const BadCase> cases)
{
    // A failing ASSERT returns from this function, so the remaining cases of that table are
    // skipped. The trace puts the case's name into the failure, which would otherwise point at
    // these shared lines alone.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ParseResult r = parseReplay(c.text);
        ASSERT_TRUE(r.error.has_value());
        EXPECT_EQ(r.error->line, c.line);
        EXPECT_FALSE(r.error->message.empty());
    }
}

TEST(ReplayFileTest, FirstBadLineIsNamed)
{
    // A missing directive is named one past the last line: two lines of comment and blank give 3,
    // an empty text gives 1, and frames 3 gives 2 with no final newline. Other faults name the
    // line they stand on. The numeric cases sit just beyond each bound, such as 32 for keys or
    // 4294967296 for the seed, and a repeated directive is refused even when its value is the
    // same.
    const BadCase cases[] = {
        {"empty file", "", 1},
        {"only comments", "# nothing\n\n", 3},
        {"missing frames", "seed 1\n", 2},
        {"missing seed, no final newline", "frames 3", 2},
        {"truncated line", "seed 1\nframes\n", 2},
        {"truncated keys", "seed 1\nframes 9\nkeys 4\n", 3},
        {"negative frames", "seed 1\nframes -5\n", 2},
        {"plus sign", "seed +1\nframes 5\n", 1},
        {"frames too large", "seed 1\nframes 2147483648\n", 2},
        {"seed too large", "seed 4294967296\nframes 1\n", 1},
        {"huge number", "seed 1\nframes 99999999999999999999999\n", 2},
        {"keys above 31", "seed 1\nframes 5\nkeys 1 32\n", 3},
        {"negative keys", "seed 1\nframes 5\nkeys 1 -1\n", 3},
        {"keys frame 0", "seed 1\nframes 5\nkeys 0 1\n", 3},
        {"keys frames equal", "seed 1\nframes 5\nkeys 2 1\nkeys 2 0\n", 4},
        {"keys frames falling", "seed 1\nframes 5\nkeys 3 1\nkeys 2 0\n", 4},
        {"repeated seed", "seed 1\nframes 5\nseed 1\n", 3},
        {"repeated frames", "frames 5\nseed 1\nframes 5\n", 3},
        {"repeated powerInterval", "seed 1\npowerInterval 5\nframes 5\npowerInterval 5\n", 4},
        {"powerInterval 0", "seed 1\nframes 5\npowerInterval 0\n", 3},
        {"unknown directive", "seed 1\nframes 5\nfire 3\n", 3},
        {"directive case", "Seed 1\nframes 5\n", 1},
        {"extra value", "seed 1 2\nframes 5\n", 1},
        {"not a number", "seed 1\nframes 5x\n", 2},
        {"hex", "seed 0x10\nframes 5\n", 1},
        {"carriage return inside a line", "seed 1\r2\nframes 5\n", 1},
        {"first of two bad lines", "seed 1\nframes x\nbogus\n", 2},
    };
    expectFirstBadLines(cases);
}

TEST(ReplayFileTest, ByteOrderMarkAtTheStartIsSkipped)
{
    const ParseResult r = parseReplay("\xEF\xBB\xBFseed 3\r\nframes 4\r\n");
    ASSERT_FALSE(r.error.has_value()) << r.error->message;
    EXPECT_EQ(r.script.seed, 3u);
    EXPECT_EQ(r.script.frames, 4);

    // Anywhere else it is no directive.
    const ParseResult later = parseReplay("seed 3\n\xEF\xBB\xBF" "frames 4\n");
    // The literal above is split after the mark because a hex escape takes in every hex digit that
    // follows, and the f of frames is one.
    ASSERT_TRUE(later.error.has_value());
    EXPECT_EQ(later.error->line, 2);
}

// Escapes are two lower-case hex digits. The backslash is escaped as well, so a typed \x cannot be
// mistaken for an escape the parser made. A token of 5000 letters keeps its first 32 and gains
// three dots.
TEST(ReplayFileTest, ErrorLinesShowControlBytesEscapedAndLongTokensCut)
{
    using namespace std::string_literals;
    // The text is a std::string, since the first case holds a NUL that would end a C string early.
    // Its literal needs the s suffix for the same reason: that keeps the full length.
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"control bytes and a NUL", "seed 1\nframes 1\n\x01" "bad\0x\x1B[2J\n"s,
         "unknown directive '\\x01bad\\x00x\\x1b[2J'"},
        {"delete and backslash", "\x7F\\x 1\n", "unknown directive '\\x7f\\x5cx'"},
        {"a long token is cut", std::string(5000, 'Z') + " 1\n",
         "unknown directive '" + std::string(32, 'Z') + "...'"},
        {"UTF-8 is shown as it is", "\xE7\xA8\xAE 1\n", "unknown directive '\xE7\xA8\xAE'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParseResult r = parseReplay(c.text);
        ASSERT_TRUE(r.error.has_value());
        EXPECT_EQ(r.error->message, c.message);
    }
}

// Malformed files of every sort: the parser answers each, and its message
// is one short printable line.
TEST(ReplayFileTest, RandomFilesGetAPrintableMessageOfBoundedLength)
{
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failing round can be reached again.
    std::mt19937 random(15);
    const std::vector<std::string> pieces = {"seed", "frames", "keys", "powerInterval", " ", "\t", "\n", "\r\n",
                                             "#", "0", "1", "31", "4294967296", "-", "\xEF\xBB\xBF", "x"};
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    // Drawn as int and cast later, because the standard distributions are not defined for
    // character types.
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 60);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // The length is drawn once and n counts down from it. Where n divides by 3 a raw byte is
        // added, otherwise a piece of real syntax: for 7 the raw bytes come at n = 6 and n = 3.
        // The mixture gets some texts past the first token.
        for (int n = length(random); n > 0; --n) {
            text += n % 3 == 0 ? std::string(1, static_cast<char>(byte(random))) : pieces[pick(random)];
        }
        const ParseResult r = parseReplay(text);
        // A random text may happen to be a valid file, and then there is no message to check.
        if (!r.error) {
            continue;
        }
        ASSERT_GE(r.error->line, 1);
        ASSERT_LE(r.error->message.size(), 200u);
        for (const char c : r.error->message) {
            // Plain char may be signed, and a byte from 0x80 up would then be negative and fail
            // the test below, although UTF-8 bytes are allowed in a message.
            const auto b = static_cast<unsigned char>(c);
            ASSERT_TRUE(b >= 0x20 && b != 0x7F) << "a raw control byte in: " << printable(r.error->message);
        }
    }
}

// The interval the difficulty dialog set during a game: its own rising
// frames, apart from the keys lines'.
TEST(ReplayFileTest, PowerIntervalChangesKeepTheirOrderBesideTheKeys)
{
    // The frame 100 line stands after a keys line for frame 200 and is accepted, as each kind is
    // compared with its own previous line.
    const ParseResult r = parseReplay(
        "seed 5\nframes 900\npowerInterval 2500\n"
        "keys 3 16\n"
        "powerIntervalFrom 3 400   # the same frame as a keys line\n"
        "keys 200 0\n"
        "powerIntervalFrom 100 1500\n"
        "powerIntervalFrom 2147483647 2147483647\n");
    ASSERT_FALSE(r.error.has_value()) << r.error->line << ": " << r.error->message;
    // The start value stays as given; a later change goes into the list and does not overwrite it.
    EXPECT_EQ(r.script.powerInterval, 2500);
    const std::vector<PowerIntervalChange> want = {{3, 400}, {100, 1500}, {2147483647, 2147483647}};
    EXPECT_EQ(r.script.powerIntervalChanges, want);
    EXPECT_EQ(r.script.keyChanges.size(), 2u);
}

TEST(ReplayFileTest, FirstBadPowerIntervalFromLineIsNamed)
{
    const BadCase cases[] = {
        {"no values", "seed 1\nframes 5\npowerIntervalFrom\n", 3},
        {"one value", "seed 1\nframes 5\npowerIntervalFrom 4\n", 3},
        {"three values", "seed 1\nframes 5\npowerIntervalFrom 4 5 6\n", 3},
        {"frame 0", "seed 1\nframes 5\npowerIntervalFrom 0 400\n", 3},
        {"frame too large", "seed 1\nframes 5\npowerIntervalFrom 2147483648 400\n", 3},
        {"interval 0", "seed 1\nframes 5\npowerIntervalFrom 2 0\n", 3},
        {"negative interval", "seed 1\nframes 5\npowerIntervalFrom 2 -400\n", 3},
        {"interval too large", "seed 1\nframes 5\npowerIntervalFrom 2 2147483648\n", 3},
        {"frames equal", "seed 1\npowerIntervalFrom 2 400\npowerIntervalFrom 2 1500\nframes 5\n", 3},
        {"frames falling", "seed 1\nframes 5\npowerIntervalFrom 9 400\nkeys 1 1\npowerIntervalFrom 8 1500\n", 5},
        {"misspelt", "seed 1\nframes 5\npowerintervalfrom 2 400\n", 3},
    };
    expectFirstBadLines(cases);
}

}  // namespace
}  // namespace zekra::replay
