/*
 * Checks how the score table travels between memory and the score file. The record is 100 bytes:
 * five little-endian 32-bit scores, then five 16-byte name slots, each led by a length byte. Most
 * tests write known bytes, call loadScores, change the global scoreRecord, call saveScores and
 * compare the file. The fixture gives each of them an empty folder and a cleared table, so loading
 * comes first unless a test is about its absence or failure.
 */
#include "scores/score_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/runtime/io_error.h"
#include "scores/shift_jis.h"
#include "tests/scores/temp_dir.h"

namespace zekra {
namespace {

using test::Bytes;
using test::kFile;
using test::patternBytes;
using test::readFileBytes;
using test::ioCodeOf;
using test::writeFileBytes;

class ScoreFile : public test::WithoutTable {};

TEST(ScoreLayout, FieldsSitAtTheirOffsetsLittleEndian)
{
    ScoreRecord record;
    record.hiScore = {0x01020304, -2, 0, 0, 0x7FFFFFFF};
    record.hiName[0] = {3, 'A', 'B', 'C'};
    record.hiName[4][15] = 0xEE;
    const RecordBytes bytes = toBytes(record);

    // -2 is stored in two's complement, FE FF FF FF, right after the first score.
    EXPECT_EQ((Bytes{bytes.begin(), bytes.begin() + 8}), (Bytes{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ((Bytes{bytes.begin() + 16, bytes.begin() + 20}), (Bytes{0xFF, 0xFF, 0xFF, 0x7F}));
    // The names begin after the five scores, at 5 * 4 = 20.
    EXPECT_EQ((Bytes{bytes.begin() + 20, bytes.begin() + 24}), (Bytes{3, 'A', 'B', 'C'}));
    EXPECT_EQ(bytes[99], 0xEE);  // last byte of place 5's slot
    EXPECT_EQ(fromBytes(bytes), record);
}

TEST_F(ScoreFile, HundredByteFileRoundTrips)
{
    // The pattern is no sensible table: the first name's length byte, at offset 20, is 20 * 7 + 1
    // = 141, far above fifteen. Loading and saving must carry such bytes unchanged.
    const Bytes original = patternBytes(100);
    writeFileBytes(kFile, original);

    loadScores();
    // The pattern starts 1, 8, 15, 22, which makes 0x160F0801. The top byte is widened to unsigned
    // before the shift, so that it cannot overflow a signed int.
    EXPECT_EQ(scoreRecord.hiScore[0], static_cast<std::int32_t>(original[0] | original[1] << 8 | original[2] << 16 |
                                                                 static_cast<std::uint32_t>(original[3]) << 24));
    // Slot 2 starts at 20 + 2 * 16 = 52.
    EXPECT_EQ(scoreRecord.hiName[2][0], original[52]);
    saveScores();
    EXPECT_EQ(readFileBytes(kFile), original);

    // Changed without noting an entry: as the file is still what was loaded, the save writes the
    // table in memory as it stands.
    scoreRecord.hiScore[3] = 4321;
    saveScores();
    const RecordBytes expected = toBytes(scoreRecord);
    EXPECT_EQ(readFileBytes(kFile), Bytes(expected.begin(), expected.end()));
}

TEST_F(ScoreFile, LongerFileKeepsItsTailAndLength)
{
    const Bytes original = patternBytes(150);
    writeFileBytes(kFile, original);

    loadScores();
    scoreRecord.hiScore = {9, 8, 7, 6, 5};
    saveScores();

    const Bytes after = readFileBytes(kFile);
    ASSERT_EQ(after.size(), 150u);
    EXPECT_EQ(Bytes(after.begin() + 100, after.end()), Bytes(original.begin() + 100, original.end()));
    EXPECT_EQ(after[0], 9);
    EXPECT_EQ(after[16], 5);
}

TEST_F(ScoreFile, ShortFileIsReadBeyondEndAndKeepsWhatWasRead)
{
    const Bytes original = patternBytes(60);
    writeFileBytes(kFile, original);

    EXPECT_EQ(ioCodeOf(loadScores), ioReadBeyondEnd);
    // Bytes 60 to 99 were never read, so they keep the zeros the fixture put in scoreRecord.
    Bytes expected = original;
    expected.resize(100, 0);
    EXPECT_EQ(scoreRecord, fromBytes(expected));
    EXPECT_EQ(readFileBytes(kFile), original);  // the failed load changes nothing

    // A short file is no table: the save at exit, with no entry made (the
    // game could not run), leaves it as it is.
    saveScores();
    EXPECT_EQ(readFileBytes(kFile), original);
}

TEST_F(ScoreFile, MissingFileIsCreatedEmptyAtStartAndAgainAtExit)
{
    scoreRecord.hiScore[0] = 77;  // loading replaces whatever was in memory
    EXPECT_EQ(ioCodeOf(loadScores), 0);
    EXPECT_EQ(scoreRecord, ScoreRecord{});
    EXPECT_EQ(readFileBytes(kFile), Bytes(100, 0));

    ::unlink(kFile);
    scoreRecord.hiScore[0] = 1234;
    EXPECT_EQ(ioCodeOf(saveScores), 0);
    const Bytes after = readFileBytes(kFile);
    ASSERT_EQ(after.size(), 100u);
    EXPECT_EQ(fromBytes(after).hiScore[0], 1234);
}

TEST_F(ScoreFile, OtherFailuresCarryTheSystemCode)
{
    ASSERT_EQ(::mkdir(kFile, 0755), 0);  // a directory cannot be opened for writing
    EXPECT_EQ(ioCodeOf(loadScores), EISDIR);
    EXPECT_EQ(ioCodeOf(saveScores), EISDIR);
    EXPECT_EQ(IoError(EISDIR).what(), "I/O error " + std::to_string(EISDIR));
}

TEST_F(ScoreFile, ShorterNameKeepsTheOlderNameTailInMemoryAndFile)
{
    Bytes original(100, 0);
    const std::string older = "ABCDEFGHIJKL";  // 12 bytes in place 2's slot
    // Place 2's slot begins at 20 + 16 = 36 with the length, and its characters follow from 37.
    original[36] = 12;
    std::copy(older.begin(), older.end(), original.begin() + 37);
    writeFileBytes(kFile, original);
    loadScores();

    // Only the length and five characters are replaced, so the older name's sixth character, F,
    // stays at slot byte 6.
    setNameBytes(scoreRecord.hiName[1], "vwxyz");
    EXPECT_EQ(nameBytes(scoreRecord.hiName[1]), "vwxyz");
    EXPECT_EQ(std::string(scoreRecord.hiName[1].begin() + 6, scoreRecord.hiName[1].begin() + 13), "FGHIJKL");
    saveScores();

    const Bytes after = readFileBytes(kFile);
    EXPECT_EQ(after[36], 5);
    // Slot bytes 1..5 are the new name, 6..12 still the older one's.
    EXPECT_EQ(std::string(after.begin() + 37, after.begin() + 49), "vwxyzFGHIJKL");
}

}  // namespace
}  // namespace zekra
