// What a recorded game's file says about it, and which games the folder
// keeps: the last 50 and the game of every entry of the BEST 5 table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scores/replay_keeping.h"
#include "scores/shift_jis.h"
#include "world/replay/replay_file.h"

namespace zekra {
namespace {

TEST(ReplayKeeping, SummaryReadsBackWhateverTheNames)
{
    const std::vector<GameSummary> cases = {
        {"2026-12-20 12:01:40 +0100", 4560, 3021, {"やまだ"}},
        {"2026-12-20 12:01:40 +0100", 0, 1, {}},  // no name entered
        {"", -5, 0, {""}},                        // an empty name was entered
        {"d", 2147483647, 2147483647, {"a\"b\\c", "line\nbreak\ttab\x7f", "# not a comment", "\\x41"}},
    };
    for (const GameSummary& summary : cases) {
        const std::string text = summaryComments(summary);
        SCOPED_TRACE(text);
        // Every line a comment, so that the replay tool passes over them.
        EXPECT_FALSE(replay::parseReplay(text + "seed 1\nframes 1\n").error.has_value());
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4 + static_cast<long>(summary.names.size()));
        EXPECT_EQ(readSummary(text + "seed 1\n# name: \"after the directives\"\n"), summary);
    }
}

TEST(ReplayKeeping, SummaryNeedsAReadableScore)
{
    EXPECT_FALSE(readSummary("").has_value());
    EXPECT_FALSE(readSummary("seed 1\nframes 2\n").has_value());
    EXPECT_FALSE(readSummary("# date: x\n# frames: 10\nseed 1\n").has_value());
    EXPECT_FALSE(readSummary("# score: 12x\n").has_value());
    EXPECT_FALSE(readSummary("seed 1\n# score: 12\n").has_value()) << "only the opening comments count";
    const auto crlf = readSummary("# score: 12\r\n# name: \"A\"\r\n");
    ASSERT_TRUE(crlf.has_value());
    EXPECT_EQ(crlf->score, 12);
    EXPECT_EQ(crlf->names, std::vector<std::string>{"A"});
}

NameSlot slotOf(const std::string& utf8)
{
    NameSlot slot{};
    setNameBytes(slot, encodeName(utf8));
    return slot;
}

StoredGame game(std::int32_t score, std::vector<std::string> names)
{
    static int n = 0;
    return {"game" + std::to_string(n++), GameSummary{"", score, 100, std::move(names)}};
}

TEST(ReplayKeeping, EachEntryFindsTheNewestGameThatMadeIt)
{
    ScoreRecord table;
    table.hiScore = {900, 500, 500, 300, 0};
    table.hiName = {slotOf("あい"), slotOf("B"), slotOf("B"), slotOf("名前がとても長いプレイヤー"), slotOf("")};
    std::vector<StoredGame> games = {
        game(900, {"あい"}),                 // 0: place 1
        game(500, {"B"}),                    // 1: place 3 (the older of two)
        game(500, {"B"}),                    // 2: place 2
        game(500, {}),                       // 3: same score, no name entered
        game(300, {"名前がとても長いプレイヤー"}),  // 4: the name as typed, not as stored
        game(300, {tableName(table.hiName[3])}),  // 5: place 4, the name as the table holds it
        {"broken", std::nullopt},            // 6: no summary
        game(900, {"あ"}),                   // 7: another name
        game(0, {"", ""}),                   // 8: two entries of one game (a damaged table)
    };
    const auto found = gamesOfTable(games, table);
    EXPECT_EQ(found[0], 0u);
    EXPECT_EQ(found[1], 2u);
    EXPECT_EQ(found[2], 1u);
    EXPECT_EQ(found[3], 5u);
    EXPECT_EQ(found[4], 8u);

    table.hiScore[1] = 501;  // the entry is gone, or never had a game
    EXPECT_FALSE(gamesOfTable(games, table)[1].has_value());
    table.hiScore[3] = 0;
    table.hiName[3] = slotOf("");
    const auto twice = gamesOfTable(games, table);
    EXPECT_EQ(twice[3], 8u) << "each name of a game serves one entry";
    EXPECT_EQ(twice[4], 8u);
}

TEST(ReplayKeeping, KeepsTheLastFiftyAndTheTablesGames)
{
    ScoreRecord table;
    table.hiScore = {7000, 10, 0, 0, 0};
    table.hiName = {slotOf("old"), slotOf("x"), slotOf("z"), slotOf("z"), slotOf("z")};
    for (const std::size_t count : {0u, 1u, 50u, 51u, 80u}) {
        SCOPED_TRACE(count);
        std::vector<StoredGame> games;
        for (std::size_t i = 0; i < count; ++i) {
            games.push_back(game(static_cast<std::int32_t>(i), {"n"}));
        }
        if (count > 3) {
            games[3] = game(7000, {"old"});
        }
        const std::vector<bool> kept = keptGames(games, table);
        ASSERT_EQ(kept.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            const bool wanted = i + 50 >= count || (count > 3 && i == 3);
            EXPECT_EQ(kept[i], wanted) << "game " << i;
        }
    }
}

}  // namespace
}  // namespace zekra
