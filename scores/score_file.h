#pragma once
// The BEST 5 table and its data file "VELKORA.dta" in the current directory:
// exactly 100 bytes, little-endian, whatever the machine or the compiler's
// struct layout.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zekra {

inline constexpr std::size_t kRecordSize = 100;
inline constexpr const char* kScoreFileName = "VELKORA.dta";

// A name slot: length byte, then up to 15 bytes of CP932 text; the bytes
// after the text are whatever an older, longer name left there.
using NameSlot = std::array<std::uint8_t, 16>;

struct ScoreRecord {
    std::array<std::int32_t, 5> hiScore{};
    std::array<NameSlot, 5> hiName{};

    bool operator==(const ScoreRecord&) const = default;
};

// The table in memory, all zero until it is loaded.
extern ScoreRecord scoreRecord;

// Whether scoreRecord holds what the file held: set by a load that read a
// whole table or created it, and by a save; cleared by a load that could
// not (a short file included). A table that was never
// loaded must not replace one that is on the disk.
extern bool scoreRecordLoaded;

using RecordBytes = std::array<std::uint8_t, kRecordSize>;

RecordBytes toBytes(const ScoreRecord& record);
// Any bytes are a table; missing bytes (a short read) count as zero.
ScoreRecord fromBytes(std::span<const std::uint8_t> bytes);

// Notes an entry this run made in the table (its score and its name in
// CP932 bytes): a save that finds the file changed on the disk ranks this
// run's entries into what the file holds now.
void noteNewEntry(std::int32_t score, std::string nameBytes);

// Reads the first 100 bytes of the file into scoreRecord. A missing file is
// first created as an empty table. Raises IoError on a failed step; after a
// short read the bytes read are in scoreRecord and the rest is zero.
void loadScores();

// Writes scoreRecord over the first 100 bytes of the file, in place, and
// flushes it to the disk before returning. Later bytes and a longer file's
// length are kept; a missing file is created again. When the table was not
// loaded, a file that exists is opened (so its errors still show) but left
// as it is, unless this run made entries. A file changed on the disk since
// this run read or wrote it is read again and this run's entries are ranked
// into it; one that is no longer a whole table is left alone and the save
// raises an error that says so. Raises IoError on a failed step, with the old
// bytes left as they were.
void saveScores();

}  // namespace zekra
