// The score file changed on the disk while the game ran (a backup restored,
// the file edited or cut short), and score files that are links or belong to
// another user: the save never loses what the disk holds now, never writes
// through a link and never writes a file of another user.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "scores/ranking.h"
#include "scores/score_file.h"
#include "scores/shift_jis.h"
#include "tests/scores/temp_dir.h"
#include "tests/support/player_child.h"

namespace zekra {
namespace {

using test::Bytes;
using test::kFile;
using test::ioCodeOf;
using test::readFileBytes;
using test::writeFileBytes;

// All five places get the same name, so in a failing comparison the name in a slot tells which
// table or which entry it came from.
Bytes tableBytes(std::array<std::int32_t, 5> scores, const char* name)
{
    ScoreRecord table;
    table.hiScore = scores;
    for (auto& slot : table.hiName) {
        setNameBytes(slot, name);
    }
    const RecordBytes bytes = toBytes(table);
    return Bytes(bytes.begin(), bytes.end());
}

const Bytes backup = tableBytes({5000, 4000, 3000, 2000, 1000}, "OLD");
const Bytes edited = tableBytes({9000, 8000, 7000, 6000, 5000}, "EDIT");

// An entry of this run, as the game-over sequence makes it.
void enter(std::int32_t score, const char* name)
{
    // The two calls serve different cases. rankEntry changes the table in memory, while
    // noteNewEntry keeps the entry on its own, so that saveScores can rank it again into a table
    // that changed on the disk.
    rankEntry(scoreRecord, score, name);
    noteNewEntry(score, name);
}

// What a save must leave: the table `base` with the entries ranked into it.
Bytes ranked(const Bytes& base, const std::vector<std::pair<std::int32_t, const char*>>& entries)
{
    // Ranks with the game's own rankEntry, so the cases check which table the entries go into, not
    // the ranking rule itself.
    ScoreRecord table = fromBytes(base);
    for (const auto& [score, name] : entries) {
        rankEntry(table, score, name);
    }
    const RecordBytes bytes = toBytes(table);
    return Bytes(bytes.begin(), bytes.end());
}

class ScoreFileChanged : public test::WithoutTable {};

// With writes, saveScores returns normally; with refuses, it throws and the file must stay as the
// change left it.
enum class Save { writes, refuses };

struct Change {
    const char* what;
    Bytes atStart;
    std::function<void()> duringTheGame;  // entries and changes on the disk, in order
    Save save;
    Bytes expected;  // the file after the save at exit
};

TEST_F(ScoreFileChanged, TheSaveRanksThisRunsEntriesIntoWhatTheDiskHoldsNow)
{
    // Half of the 100-byte record: the five scores (20 bytes), the first name slot (16) and 14
    // bytes of the second.
    const Bytes shortFile(backup.begin(), backup.begin() + 50);
    const std::vector<Change> cases = {
        {"unchanged: the table in memory is written", backup, [] { enter(3500, "NEW"); }, Save::writes,
         ranked(backup, {{3500, "NEW"}})},
        {"a short file at start, the whole backup restored meanwhile", shortFile, [] { writeFileBytes(kFile, backup); },
         Save::writes, backup},
        {"edited during the game", backup,
         [] {
             enter(3500, "NEW");
             writeFileBytes(kFile, edited);
         },
         Save::writes, ranked(edited, {{3500, "NEW"}})},
        {"edited after the entry was saved, then a second entry", backup,
         [] {
             enter(3500, "NEW");
             saveScores();
             writeFileBytes(kFile, edited);
             enter(8500, "TWO");
         },
         Save::writes, ranked(edited, {{3500, "NEW"}, {8500, "TWO"}})},
        {"the backup restored after the entry was saved", backup,
         [] {
             // The restored backup lacks this entry although it was saved once, and the result
             // must hold it again, between 4000 and 3000. The noted entries therefore have to
             // outlive a successful save.
             enter(3500, "NEW");
             saveScores();
             writeFileBytes(kFile, backup);
         },
         Save::writes, ranked(backup, {{3500, "NEW"}})},
        {"rewritten with what this run saved: nothing doubled", backup,
         [] {
             enter(3500, "NEW");
             saveScores();
             // The argument is read in full before writeFileBytes truncates the file, so the same
             // bytes go back. The entry is then both in the file and among the noted ones, and
             // must still appear once.
             writeFileBytes(kFile, readFileBytes(kFile));
         },
         Save::writes, ranked(backup, {{3500, "NEW"}})},
        {"cut short during the game", backup,
         [] {
             enter(3500, "NEW");
             // The entry is still only in memory, so the 50 bytes left are the backup's own and
             // equal shortFile. A failing ASSERT here leaves the lambda, not the whole test.
             ASSERT_EQ(::truncate(kFile, 50), 0);
         },
         Save::refuses, shortFile},
    };
    for (const Change& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(kFile);
        writeFileBytes(kFile, c.atStart);
        // The case after the first expects the plain backup although 3500 was entered just before,
        // so loadScores also has to drop the entries noted before it.
        scoreRecord = {};
        const int loaded = ioCodeOf(loadScores);
        // A failed load does not end the case: the game goes on, and the save at exit must still
        // cope with a file that became whole in the meantime.
        EXPECT_EQ(loaded, c.atStart.size() < kRecordSize ? ioReadBeyondEnd : 0);
        c.duringTheGame();
        bool refused = false;
        try {
            // Called directly and not through ioCodeOf, because the refusal is recognised by its
            // message, which ioCodeOf does not return.
            saveScores();
        } catch (const std::runtime_error& error) {
            refused = true;
            EXPECT_NE(std::string(error.what()).find("left as it is"), std::string::npos) << error.what();
        }
        EXPECT_EQ(refused, c.save == Save::refuses);
        EXPECT_EQ(readFileBytes(kFile), c.expected);
        // After a good load the save must also bring the merged table back into memory. Passing
        // the expected bytes through fromBytes and toBytes gives both sides the same type.
        if (c.save == Save::writes && loaded == 0) {
            EXPECT_EQ(toBytes(scoreRecord), toBytes(fromBytes(c.expected))) << "the table shown is not the file's";
        }
    }
}

// Files the save must not write, though root could: each is what another
// user who may write in the folder could leave there, before the start or
// while the game runs.
struct Hostile {
    const char* what;
    // When true, loadScores itself meets the planted file and must fail; when false, a good file
    // is loaded first and swapped afterwards, so only the save can notice.
    bool beforeTheStart;
    std::function<void(const std::string& victim)> plant;
};

TEST_F(ScoreFileChanged, NeverWritesThroughALinkOrAFileOfAnotherUser)
{
    const std::string victim = dir() + "/important.bin";
    // Longer than a record and unlike any table used here, so a write or a truncation through the
    // link would show.
    const Bytes victimBytes(300, 0x5a);
    const std::vector<Hostile> cases = {
        {"a link to the player's file, before the start", true,
         [](const std::string& v) { ASSERT_EQ(::symlink(v.c_str(), kFile), 0); }},
        {"a link swapped in during the game", false,
         [](const std::string& v) {
             ASSERT_EQ(::unlink(kFile), 0);
             ASSERT_EQ(::symlink(v.c_str(), kFile), 0);
         }},
        {"a file of another user, before the start", true,
         [](const std::string&) {
             writeFileBytes(kFile, backup);
             ASSERT_EQ(::chown(kFile, 12345, 12345), 0);
         }},
        {"a file of another user swapped in during the game", false,
         [](const std::string&) {
             ASSERT_EQ(::unlink(kFile), 0);
             writeFileBytes(kFile, backup);
             ASSERT_EQ(::chown(kFile, 12345, 12345), 0);
         }},
        {"a FIFO swapped in during the game", false,
         [](const std::string&) {
             ASSERT_EQ(::unlink(kFile), 0);
             ASSERT_EQ(::mkfifo(kFile, 0666), 0);
         }},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases are picked by the words "another user" in their description, since chown to a
        // foreign user needs root. A new case of that kind must contain those words.
        if (std::string(c.what).find("another user") != std::string::npos && !test::runAsRoot()) {
            std::cout << "[  SKIP    ] " << c.what << ": needs root to make a file of another user\n";
            continue;
        }
        ::unlink(kFile);
        writeFileBytes(victim.c_str(), victimBytes);
        if (c.beforeTheStart) {
            c.plant(victim);
            // The third character of the description tells the cases apart: 'l' for "a link", 'f'
            // for "a file". ELOOP is what open reports for a symbolic link it was told not to
            // follow.
            EXPECT_EQ(ioCodeOf(loadScores), c.what[2] == 'l' ? ELOOP : ioAccessDenied);
        } else {
            writeFileBytes(kFile, backup);
            ASSERT_EQ(ioCodeOf(loadScores), 0);
            c.plant(victim);
        }
        // Gives the save something to write. Without an entry, a save after a failed load may
        // return quietly, as it does for a short file, and the check below would prove nothing.
        enter(4500, "NEW");
        EXPECT_NE(ioCodeOf(saveScores), 0) << "the save went ahead";
        EXPECT_EQ(readFileBytes(victim.c_str()), victimBytes) << "the player's file was written";
        struct stat st {};
        // lstat looks at the link itself, so links and the FIFO are passed over; opening a FIFO to
        // read would block with no writer. What remains is a regular file, which must still hold
        // the backup.
        if (::lstat(kFile, &st) == 0 && S_ISREG(st.st_mode)) {
            EXPECT_EQ(readFileBytes(kFile), backup) << "another user's file was written";
        }
    }
}

}  // namespace
}  // namespace zekra
