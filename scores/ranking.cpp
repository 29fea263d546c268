/*
 * Finds where a final score belongs by testing the five places from the bottom up, and inserts it
 * where a test holds. Both public functions share this walk and differ only in where the name's
 * bytes come from: one asks and encodes, the other has them ready. The name is fetched inside the
 * insertion, so a score that reaches no place asks for none.
 */
#include "scores/ranking.h"

#include "scores/shift_jis.h"

namespace zekra {

namespace {

// Place numbers are 1 to 5; the arrays count from 0.
void moveDown(ScoreRecord& table, int fromPlace)
{
    // Works upwards from place 5 so that each entry is copied before it is overwritten. For place
    // 5 nothing moves.
    for (int j = 4; j >= fromPlace; --j) {
        table.hiScore[j] = table.hiScore[j - 1];
        setNameBytes(table.hiName[j], nameBytes(table.hiName[j - 1]));
    }
}

using NameBytes = std::function<std::string()>;

void insertAt(ScoreRecord& table, int place, std::int32_t score, const NameBytes& enterName,
              const std::function<void()>& inserted)
{
    moveDown(table, place);
    const std::string name = enterName();
    table.hiScore[place - 1] = score;
    setNameBytes(table.hiName[place - 1], name);
    if (inserted) {
        inserted();
    }
}

}  // namespace

static int rankNamed(ScoreRecord& table, std::int32_t score, const NameBytes& enterName,
                     const std::function<void()>& inserted)
{
    int insertions = 0;
    for (int n = 5; n >= 2; --n) {
        // A tie goes above the older entry: with 50, 40, 30, 20, 10 a score of 30 takes place 3.
        if (table.hiScore[n - 1] <= score && score < table.hiScore[n - 2]) {
            insertAt(table, n, score, enterName, inserted);
            ++insertions;
        }
    }
    if (score >= table.hiScore[0]) {
        insertAt(table, 1, score, enterName, inserted);
        ++insertions;
    }
    return insertions;
}

int rankScore(ScoreRecord& table, std::int32_t score, const NameEntry& enterName, const std::function<void()>& inserted)
{
    return rankNamed(
        table, score, [&enterName] { return encodeName(enterName()); }, inserted);
}

int rankEntry(ScoreRecord& table, std::int32_t score, const std::string& nameBytes)
{
    return rankNamed(
        table, score, [&nameBytes] { return nameBytes; }, nullptr);
}

}  // namespace zekra
