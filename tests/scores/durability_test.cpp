// The score file under hostile conditions, each in a child process: killed
// right after a name is entered, a file the user may not write, a write
// the file size limit refuses.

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

namespace zekra {
namespace {

using test::Bytes;
using test::readFileBytes;
using test::ioCodeOf;
using test::writeFileBytes;

constexpr const char* kFile = "VELKORA.dta";

// Runs `body` in a child and returns its exit status (or -signal).
int inChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 99;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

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
        scoreRecord.hiScore = {1, 2, 3, 4, 5};
        return ioCodeOf(saveScores) != 0 ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFileBytes(kFile), before);
}

}  // namespace
}  // namespace zekra
