/*
 * Checks rankScore by running it on small tables of five scores and comparing scores, names, the
 * number of names asked for and the number of saves. Each old entry carries a letter for its
 * former place and each typed name is a running number, so the final names show which entries
 * moved, which fell off and in what order new ones came in. The parameterized cases cover where a
 * score lands. The plain tests after them cover the bytes of a name slot: length byte first, then
 * up to fifteen bytes of text.
 */
#include "scores/ranking.h"

#include <gtest/gtest.h>

#include <vector>

#include "scores/shift_jis.h"

namespace zekra {
namespace {

// The slot starts zeroed, so the bytes behind the name are known and two slots made from the same
// name compare equal.
NameSlot slotOf(const std::string& name)
{
    NameSlot slot{};
    setNameBytes(slot, name);
    return slot;
}

ScoreRecord tableOf(std::array<std::int32_t, 5> scores)
{
    ScoreRecord table;
    table.hiScore = scores;
    for (std::size_t i = 0; i < 5; ++i) {
        table.hiName[i] = slotOf(std::string(1, static_cast<char>('A' + i)));  // A for place 1 ... E for place 5
    }
    return table;
}

// The last three fields are the expected outcome. entries counts insertions, and the test demands
// as many name prompts and as many saves.
struct RankCase {
    const char* what;
    std::array<std::int32_t, 5> before;
    std::int32_t score;
    int entries;
    std::array<std::int32_t, 5> afterScores;
    std::array<const char*, 5> afterNames;  // "1", "2": the first and second name typed
};

// GoogleTest finds this by its name and argument type, and prints the label instead of the raw
// bytes of the case.
void PrintTo(const RankCase& c, std::ostream* os)
{
    *os << c.what;
}

class RankScore : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankScore, InsertsWhereTheTestsSay)
{
    const RankCase& c = GetParam();
    ScoreRecord table = tableOf(c.before);
    int asked = 0;
    std::vector<ScoreRecord> savedTables;
    // The prompt counts its calls and answers with the count, so "2" marks the second insertion.
    // The save callback copies the table as it stands at that moment.
    const int insertions = rankScore(
        table, c.score, [&] { return std::to_string(++asked); }, [&] { savedTables.push_back(table); });

    EXPECT_EQ(insertions, c.entries) << c.what;
    EXPECT_EQ(asked, c.entries) << c.what;
    EXPECT_EQ(savedTables.size(), static_cast<std::size_t>(c.entries)) << c.what;
    EXPECT_EQ(table.hiScore, c.afterScores) << c.what;
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(nameBytes(table.hiName[i]), c.afterNames[i]) << c.what << ", place " << i + 1;
    }
    // A save made before the typed name was stored would leave a last copy that differs from the
    // final table.
    if (!savedTables.empty()) {
        EXPECT_EQ(savedTables.back(), table) << "the last save sees the final table";
    }
}

// An example: 300 on 500, 400, 300, 200, 100 enters at place 3, the old 300 and 200 move down with
// C and D, and E drops out.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankScore,
    ::testing::Values(
        RankCase{"lower than all five", {500, 400, 300, 200, 100}, 99, 0,
                 {500, 400, 300, 200, 100}, {"A", "B", "C", "D", "E"}},
        RankCase{"equal to place 5 takes it", {500, 400, 300, 200, 100}, 100, 1,
                 {500, 400, 300, 200, 100}, {"A", "B", "C", "D", "1"}},
        RankCase{"between places 5 and 4", {500, 400, 300, 200, 100}, 150, 1,
                 {500, 400, 300, 200, 150}, {"A", "B", "C", "D", "1"}},
        RankCase{"equal to place 3 goes above it", {500, 400, 300, 200, 100}, 300, 1,
                 {500, 400, 300, 300, 200}, {"A", "B", "1", "C", "D"}},
        RankCase{"equal to place 1 goes above it", {500, 400, 300, 200, 100}, 500, 1,
                 {500, 500, 400, 300, 200}, {"1", "A", "B", "C", "D"}},
        RankCase{"0 on an all-zero table is place 1", {0, 0, 0, 0, 0}, 0, 1,
                 {0, 0, 0, 0, 0}, {"1", "A", "B", "C", "D"}},
        RankCase{"equal scores everywhere below place 1", {900, 100, 100, 100, 100}, 100, 1,
                 {900, 100, 100, 100, 100}, {"A", "1", "B", "C", "D"}},
        // Place 3 first (0 <= 200 < 500), then place 1 (200 >= 100): the
        // first entry is moved down by the second insertion.
        RankCase{"out of order inserts twice", {100, 500, 0, 0, 0}, 200, 2,
                 {200, 100, 500, 200, 0}, {"2", "A", "B", "1", "C"}},
        RankCase{"negative scores compare signed", {-5, -10, -20, -30, -40}, -25, 1,
                 {-5, -10, -20, -25, -30}, {"A", "B", "C", "1", "D"}}),
    [](const auto& test) { return "case" + std::to_string(test.index); });

TEST(RankScoreNames, TypedNameIsStoredAsFifteenCp932Bytes)
{
    ScoreRecord table = tableOf({0, 0, 0, 0, 0});
    // Eight kana of two bytes each make 16 bytes, one more than a slot holds, so the cut falls
    // inside the last character.
    rankScore(table, 10, [] { return std::string("あいうえおかきく"); }, nullptr);
    EXPECT_EQ(table.hiName[0][0], 15);
    EXPECT_EQ(nameBytes(table.hiName[0]), encodeName("あいうえおかきく"));
    EXPECT_EQ(table.hiName[0][15], 0x82);  // half of く
}

TEST(RankScoreNames, MovedNameKeepsTheReceivingSlotsTail)
{
    ScoreRecord table = tableOf({300, 200, 100, 50, 10});
    table.hiName[3] = slotOf("LONGERNAME12");  // place 4, 12 bytes
    table.hiName[2] = slotOf("abc");           // place 3 moves onto place 4
    rankScore(table, 150, [] { return std::string("new"); }, nullptr);
    // 150 enters at place 3. The text abc overwrites bytes 1 to 3 of place 4, and bytes 4 to 12
    // still hold the rest of LONGERNAME12, which had itself been moved to place 5 first.
    EXPECT_EQ(nameBytes(table.hiName[3]), "abc");
    EXPECT_EQ(std::string(table.hiName[3].begin() + 4, table.hiName[3].begin() + 13), "GERNAME12");
    EXPECT_EQ(nameBytes(table.hiName[4]), "LONGERNAME12");
}

TEST(RankScoreNames, DamagedLengthByteMovesAtMostFifteenBytes)
{
    ScoreRecord table = tableOf({300, 200, 100, 50, 10});
    table.hiName[0].fill('q');
    // Set after the fill, which also writes byte 0. A length of 255 taken at its word would run
    // far past the 16-byte slot.
    table.hiName[0][0] = 255;
    rankScore(table, 400, [] { return std::string("top"); }, nullptr);
    EXPECT_EQ(table.hiName[1][0], 15);
    EXPECT_EQ(nameBytes(table.hiName[1]), std::string(15, 'q'));
}

}  // namespace
}  // namespace zekra
