#pragma once
// Ranking a final score into the BEST 5 table.

#include <cstdint>
#include <functional>
#include <string>

#include "scores/score_file.h"

namespace zekra {

// Runs the name entry and returns the text typed, in UTF-8.
using NameEntry = std::function<std::string()>;

// Inserts `score` into `table` wherever the insertion tests hold, reading
// the table afresh for each test: at place n (5 down to 2) when place n's
// score <= score < place n-1's, then at place 1 when score >= place 1's. A
// sorted table so takes at most one insertion; one out of order can take
// two. Each insertion moves the lower places down (the old place 5 drops
// out), asks for a name and stores it cut to 15 CP932 bytes, then calls
// `inserted`. Returns the number of insertions.
int rankScore(ScoreRecord& table, std::int32_t score, const NameEntry& enterName,
              const std::function<void()>& inserted);

// The same for a name already in CP932 bytes (at most 15), asking nothing:
// an entry of this run ranked again into a table read afresh.
int rankEntry(ScoreRecord& table, std::int32_t score, const std::string& nameBytes);

}  // namespace zekra
