// The score file under hostile conditions, each in a child process: killed
// right after a name is entered, a file the user may not write, a write
// the file size limit refuses, a file that changes between start and exit.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/runtime/io_error.h"
#include "scores/ranking.h"
#include "scores/score_file.h"
#include "scores/shift_jis.h"
#include "tests/scores/temp_dir.h"
#include "tests/support/player_child.h"

namespace zekra {
namespace {

using test::Bytes;
using test::kFile;
using test::inChild;
using test::readFileBytes;
using test::ioCodeOf;
using test::writeFileBytes;

class Durability : public test::InTempDir {};

TEST_F(Durability, KilledRightAfterTheNameIsEnteredTheEntryIsInTheFile)
{
    Bytes before(150, 0);
    before[0] = 50;  // place 1 holds 50, the others 0
    before[120] = 0x5A;
    writeFileBytes(kFile, before);

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        loadScores();
        rankScore(scoreRecord, 1000, [] { return std::string("KILLED"); }, [] { saveScores(); });
        const char done = 1;
        [[maybe_unused]] auto written = ::write(ready[1], &done, 1);
        for (;;) {
            ::pause();  // the game would go on here; it never exits normally
        }
    }
    ::close(ready[1]);
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    const Bytes after = readFileBytes(kFile);
    ASSERT_EQ(after.size(), 150u);
    const ScoreRecord table = fromBytes(after);
    EXPECT_EQ(table.hiScore[0], 1000);
    EXPECT_EQ(nameBytes(table.hiName[0]), "KILLED");
    EXPECT_EQ(table.hiScore[1], 50);
    EXPECT_EQ(after[120], 0x5A);
}

TEST_F(Durability, ReadOnlyFileIsAccessDeniedAndStaysAsItWas)
{
    const Bytes before = test::patternBytes(100, 3);
    writeFileBytes(kFile, before);
    ASSERT_EQ(::chmod(kFile, 0444), 0);
    ASSERT_EQ(::chmod(dir().c_str(), 0755), 0);

    const int result = inChild([] {
        // The superuser may write anything; test as an ordinary user.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return 98;
        }
        const int load = ioCodeOf(loadScores);
        scoreRecord.hiScore[0] = 999;
        const int save = ioCodeOf(saveScores);
        return load == ioAccessDenied && save == ioAccessDenied ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFileBytes(kFile), before);
}

TEST_F(Durability, WriteThatCannotGrowTheFileLeavesItWhole)
{
    const Bytes before = test::patternBytes(40, 9);
    writeFileBytes(kFile, before);

    const int result = inChild([] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{60, 60};  // room for less than a record
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (ioCodeOf(loadScores) != ioReadBeyondEnd) {
            return 2;
        }
        scoreRecord.hiScore = {1, 2, 3, 4, 5};
        noteNewEntry(5, "NEW");  // a short file is written only for an entry of this run
        return ioCodeOf(saveScores) != 0 ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFileBytes(kFile), before);
}

// The load at start fails or reads part of a file; something changes while
// the game runs; then the save at exit. A table that was never loaded must
// not land on a file that exists; a missing file is still created and a
// short file keeps what was read.
struct StartAndExit {
    const char* what;
    std::function<void()> atStart;   // as the player, before the load
    std::function<void()> meanwhile; // as the player, between load and save
    int loadCode;
    int saveCode;
    // Left as it was (five entries), or holding the table in memory: the
    // bytes the load read, zero after them, and the game's new place 5.
    enum { keepsFile, holdsTable, keepsShortFile } result;
    std::size_t bytesLoaded = 0;
};

const Bytes fiveEntries = [] {
    ScoreRecord table;
    table.hiScore = {5000, 4000, 3000, 2000, 1000};
    for (auto& slot : table.hiName) {
        setNameBytes(slot, "ACE");
    }
    const RecordBytes bytes = toBytes(table);
    return Bytes(bytes.begin(), bytes.end());
}();

TEST_F(Durability, AnUnloadedTableNeverReplacesAFileThatExists)
{
    const std::vector<StartAndExit> cases = {
        {"read-only at start, writable at exit",
         [] {
             writeFileBytes(kFile, fiveEntries);
             ::chmod(kFile, 0444);
         },
         [] { ::chmod(kFile, 0644); }, ioAccessDenied, 0, StartAndExit::keepsFile},
        {"a folder at start, a file at exit", [] { ::mkdir(kFile, 0755); },
         [] {
             ::rmdir(kFile);
             writeFileBytes(kFile, fiveEntries);
         },
         EISDIR, 0, StartAndExit::keepsFile},
        {"not creatable at start, made by someone else before exit", [] { ::chmod(".", 0555); },
         [] {
             ::chmod(".", 0755);
             writeFileBytes(kFile, fiveEntries);
         },
         ioAccessDenied, 0, StartAndExit::keepsFile},
        {"not creatable at start, still missing at exit", [] { ::chmod(".", 0555); }, [] { ::chmod(".", 0755); },
         ioAccessDenied, 0, StartAndExit::holdsTable, 0},
        {"read-only at start and at exit",
         [] {
             writeFileBytes(kFile, fiveEntries);
             ::chmod(kFile, 0444);
         },
         [] {}, ioAccessDenied, ioAccessDenied, StartAndExit::keepsFile},
        {"short at start, no entry made: left as it is",
         [] { writeFileBytes(kFile, Bytes(fiveEntries.begin(), fiveEntries.begin() + 60)); }, [] {}, ioReadBeyondEnd,
         0, StartAndExit::keepsShortFile, 60},
        {"loaded whole, then deleted: created again with the table", [] { writeFileBytes(kFile, fiveEntries); },
         [] { ::unlink(kFile); }, 0, 0, StartAndExit::holdsTable, 100},
    };
    for (const StartAndExit& c : cases) {
        SCOPED_TRACE(c.what);
        ::chmod(".", 0755);
        ::unlink(kFile);
        ::rmdir(kFile);
        ASSERT_EQ(::chown(".", test::playerUid(), test::playerGid()), 0);
        const int result = test::inPlayerChild([&c] {
            scoreRecord = {};
            scoreRecordLoaded = false;
            c.atStart();
            if (ioCodeOf(loadScores) != c.loadCode) {
                return 1;
            }
            c.meanwhile();
            // What a game would have added, had it run.
            scoreRecord.hiScore[4] = 777;
            return ioCodeOf(saveScores) == c.saveCode ? 0 : 2;
        });
        ASSERT_NE(result, test::kNoPlayer) << "cannot run as an ordinary user";
        EXPECT_EQ(result, 0) << (result == 1 ? "load" : "save") << " gave another code";

        Bytes expected = fiveEntries;
        if (c.result == StartAndExit::holdsTable) {
            std::fill(expected.begin() + static_cast<std::ptrdiff_t>(c.bytesLoaded), expected.end(), 0);
            expected[16] = 0x09;  // 777 = 0x309 at place 5's score
            expected[17] = 0x03;
        }
        if (c.result == StartAndExit::keepsShortFile) {
            expected.resize(c.bytesLoaded);
        }
        ::chmod(kFile, 0644);
        EXPECT_EQ(readFileBytes(kFile), expected);
    }
}

}  // namespace
}  // namespace zekra
