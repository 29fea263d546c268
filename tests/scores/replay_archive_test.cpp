// The folder of recorded games on the disk: whole files named by their
// start, the keeping rule applied after each, the table's games found
// again, and a folder that cannot be written costing one line and no more.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "scores/replay_archive.h"
#include "scores/replay_keeping.h"
#include "scores/replay_record.h"
#include "scores/shift_jis.h"
#include "tests/scores/temp_dir.h"
#include "tests/support/player_child.h"

namespace zekra {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// Everything written to a stream the test made with std::tmpfile().
std::string contentOf(std::FILE* stream)
{
    // The archive writes through this same stream. C requires a flush or a reposition between
    // writing and reading, and the rewind makes the text start at the first complaint.
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    // c is an int so that a byte of 0xFF stays distinct from EOF.
    for (int c; (c = std::fgetc(stream)) != EOF;) {
        text += static_cast<char>(c);
    }
    return text;
}

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// instead of throwing.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory order is unspecified, hence the sort: callers compare against sorted lists. A folder
// that does not exist makes the iterator throw, which fails the test.
std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != kReplayRecordName) {  // the program's record of what it wrote
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The smallest recorded game the tests need: the summary comments, which carry the score and the
// names entered, then a seed and a frame count. The names are plain text here, while the score
// table holds them encoded.
std::string gameText(std::int32_t score, const std::vector<std::string>& names = {})
{
    return summaryComments({"today", score, 10, names}) + "seed 1\nframes 10\n";
}

class ReplayArchiveTest : public test::InTempDir {
protected:
    // The name a game started at `when` is written under.
    static std::string nameAt(Clock::time_point when)
    {
        // The milliseconds are fixed at 000, so this matches the archive's name just for starts on
        // a whole second. gmtime_r keeps it in UTC, whatever the time zone of the machine.
        const std::time_t seconds = Clock::to_time_t(when);
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        char text[40];
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S-000.replay", &utc);
        return text;
    }

    // A new fixture object is made for each test, so each starts with an empty stream. The
    // archives are locals of the test bodies and are gone before TearDown closes the stream they
    // write to.
    std::FILE* complaints_ = std::tmpfile();
    void TearDown() override
    {
        std::fclose(complaints_);
        test::InTempDir::TearDown();
    }
};

TEST_F(ReplayArchiveTest, WritesEachGameWholeUnderItsStartTime)
{
    ReplayArchive archive(kReplayFolder, complaints_);
    ASSERT_TRUE(archive.recording());
    // 2026-12-20 11:01:40.007 UTC
    const Clock::time_point started = Clock::from_time_t(1797764500) + std::chrono::milliseconds(7);
    archive.save(gameText(120), started, ScoreRecord{});
    archive.save(gameText(130), started, ScoreRecord{});  // the same millisecond
    // The folder is read after wait(), when both saves are finished.
    archive.wait();
    // The second game gets -2 instead of replacing the first. It is listed first because '-' sorts
    // before '.'.
    EXPECT_EQ(filesIn(kReplayFolder),
              (std::vector<std::string>{"20261220-110140-007-2.replay", "20261220-110140-007.replay"}));
    EXPECT_EQ(readText("replays/20261220-110140-007.replay"), gameText(120));
    EXPECT_EQ(readText("replays/20261220-110140-007-2.replay"), gameText(130));
    EXPECT_EQ(contentOf(complaints_), "");
}

TEST_F(ReplayArchiveTest, KeepsTheLastFiftyAndTheTablesGamesRemovingTheOldestFirst)
{
    fs::create_directory(kReplayFolder);
    std::ofstream(fs::path(kReplayFolder) / "my best game.replay") << "seed 1\nframes 1\n";
    ScoreRecord table;
    table.hiScore = {990, 0, 0, 0, 0};
    // Game 2 is the one that carries both the score 990 and this name, so it is the one tied to
    // place 1.
    setNameBytes(table.hiName[0], encodeName("ケン"));
    // Places 2 to 5 have score 0, and so does game 0, which has no name entered. The counts below
    // show that the equal score does not keep game 0 beyond the last 50.
    setNameBytes(table.hiName[1], encodeName("nobody"));

    ReplayArchive archive(kReplayFolder, complaints_);
    const Clock::time_point start = Clock::from_time_t(1797764500);
    const auto startOf = [&](int game) { return start + std::chrono::minutes(game); };
    for (int game = 0; game < 60; ++game) {
        const bool best = game == 2;
        archive.save(gameText(best ? 990 : game, best ? std::vector<std::string>{"ケン"} : std::vector<std::string>{}),
                     startOf(game), table);
        // Waiting after each game lets the count be checked at every step, not just at the end.
        archive.wait();
        const std::vector<std::string> files = filesIn(kReplayFolder);
        // The games so far, the user's own file, the table's game kept beyond the 50.
        const std::size_t games = static_cast<std::size_t>(game) + 1;
        // After game 51 the last 50 are games 2 to 51, so with the user's file there are 51 files.
        // After game 52 they are games 3 to 52, and game 2 stays as an extra for the table: 50 + 1
        // + 1 = 52.
        const std::size_t want =
            std::min<std::size_t>(games, 50) + (games > 52 ? 1 : 0) + 1;  // game 2 leaves the last 50 with game 52
        ASSERT_EQ(files.size(), want) << "after game " << game;
    }
    const std::vector<std::string> files = filesIn(kReplayFolder);
    std::set<std::string> left(files.begin(), files.end());
    EXPECT_TRUE(left.contains("my best game.replay")) << "a file the game did not make stays";
    // Names follow from the start at 11:01:40 plus one minute per game: game 2 is 11:03:40, game
    // 10 is 11:11:40. With 60 games played, the last 50 are games 10 to 59.
    EXPECT_TRUE(left.contains("20261220-110340-000.replay")) << "game 2 made the table's first place";
    EXPECT_FALSE(left.contains("20261220-110240-000.replay")) << "game 1 was among the oldest";
    EXPECT_TRUE(left.contains("20261220-111140-000.replay")) << "game 10 is one of the last 50";
    EXPECT_FALSE(left.contains("20261220-111040-000.replay")) << "game 9 is not";

    const auto places = archive.filesOfTable(table);
    ASSERT_TRUE(places[0].has_value());
    EXPECT_EQ(places[0]->filename(), "20261220-110340-000.replay");
    // Place 2 has a name and a score of 0 but no game matches both, and places 3 to 5 have no name
    // at all.
    for (std::size_t k = 1; k < 5; ++k) {
        EXPECT_FALSE(places[k].has_value()) << "place " << k + 1 << " has no game";
    }
}

// A write killed in the middle (here by the file size limit's signal, as
// a kill -9 would) leaves its .tmp, which the next start removes; a
// player's own .tmp files, under the game's name pattern too, stay.
TEST_F(ReplayArchiveTest, AFileCutShortByAKillIsRemovedAtTheNextStartAndNoOther)
{
    fs::create_directory(kReplayFolder);
    // Files the program did not write stay, whatever their names.
    const std::vector<std::string> players = {
        "20261220-110140-007.replay.tmp", "20261220-110140-007-12.replay.tmp",  "notes.tmp",
        "2026122-110140-007.replay.tmp",  "20261220-110140-007.replay.tmp.tmp", "20261220-110140-007.replay2.tmp",
    };
    // The content is cut off in the middle of a line, as a broken write would leave it, so neither
    // name nor content tells these files from the program's own leftovers.
    for (const std::string& name : players) {
        std::ofstream(fs::path(kReplayFolder) / name) << "# score: 1\nseed";
    }
    const int status = test::inChild([] {
        // The archive is set up before the limit is, so the limit first applies to the save.
        ReplayArchive archive(kReplayFolder, nullptr);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Over 100000 bytes against a limit of 4096. The start has no milliseconds, so the file's
        // name ends in -000 and does not collide with the -007 files above.
        archive.save(gameText(7) + std::string(100000, '#'), Clock::from_time_t(1797764500), ScoreRecord{});
        archive.wait();
        return 0;
    });
    // inChild reports a child ended by a signal as the negative signal number. A return of 0 would
    // mean that the whole text was written and the rest of the test proves nothing.
    EXPECT_EQ(status, -SIGXFSZ) << "the write was not cut short";
    std::vector<std::string> kept = players;
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> withOurs = kept;
    withOurs.push_back("20261220-110140-000.replay.tmp");
    std::sort(withOurs.begin(), withOurs.end());
    // This shows that the leftover is really there, and under its .tmp name. Without it the final
    // check would also pass if nothing had ever been left to remove.
    EXPECT_EQ(filesIn(kReplayFolder), withOurs);
    // Constructing the archive is the whole of the next start: no game is saved, yet the leftover
    // must be gone right after.
    ReplayArchive archive(kReplayFolder, complaints_);
    EXPECT_EQ(filesIn(kReplayFolder), kept);
}

// Which files go is decided by what this program wrote and when, never by
// the names against the clock: files it did not write stay, the game just
// written stays, and a replays/ that is a link is not used at all.
TEST_F(ReplayArchiveTest, KeepsByWhatItWroteNotByNames)
{
    // A fixed moment rather than the real clock, so the file names are the same in every run. The
    // cases count minutes from it.
    const Clock::time_point now = Clock::from_time_t(1797764500);
    const auto minutes = [&](int m) { return now + std::chrono::minutes(m); };
    // prepare sets up the folder before the archive opens, plays lists the games in the order they
    // are written, which may differ from the order of their start times, and check judges the
    // files left at the end.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::vector<int> plays;  // the start of each game played, in minutes from now
        std::function<void(const std::vector<std::string>& left)> check;
    };
    const auto fifty = [&](int from) {
        std::vector<int> plays;
        for (int m = 0; m < 50; ++m) {
            plays.push_back(from + m);
        }
        return plays;
    };
    // 52 games: 50 starting at minutes 1000 to 1049, then two at minutes 1 and 2. The last 50
    // written include those two, so the games of minutes 1000 and 1001 must go, although their
    // names are later than those of the newest games.
    std::vector<int> clockSetBack = fifty(1000);
    clockSetBack.insert(clockSetBack.end(), {1, 2});
    // 51 games, one more than the limit, so one of the program's own is removed. The friend's file
    // has the earliest name of all and would be the first to go if names decided.
    std::vector<int> friendAndFiftyOne = fifty(10);
    friendAndFiftyOne.push_back(100);
    const std::vector<Case> cases = {
        {"50 files named in the future, copied in",
         [&] {
             fs::create_directory(kReplayFolder);
             for (int m = 0; m < 50; ++m) {
                 // These names lie about 69 days after the games played. A rule that sorted by
                 // name would take the two new games for the oldest of 52 files and remove them.
                 std::ofstream(fs::path(kReplayFolder) / (ReplayArchiveTest::nameAt(minutes(100000 + m))))
                     << gameText(1);
             }
         },
         {0, 1},
         [&](const std::vector<std::string>& left) {
             EXPECT_EQ(left.size(), 52u) << "a new game was removed, or a file not ours";
         }},
        {"the clock set back after 50 games", [] {}, clockSetBack,
         [&](const std::vector<std::string>& left) {
             EXPECT_EQ(left.size(), 50u);
             const std::set<std::string> kept(left.begin(), left.end());
             EXPECT_TRUE(kept.contains(nameAt(minutes(1))) && kept.contains(nameAt(minutes(2))))
                 << "the newest games were removed";
             EXPECT_FALSE(kept.contains(nameAt(minutes(1000))) || kept.contains(nameAt(minutes(1001))))
                 << "the first games written stayed";
         }},
        {"a friend's game under the game's name pattern",
         [&] {
             fs::create_directory(kReplayFolder);
             std::ofstream(fs::path(kReplayFolder) / nameAt(minutes(0))) << gameText(3);
         },
         friendAndFiftyOne,
         [&](const std::vector<std::string>& left) {
             // The last 50 games and the friend's file make 51.
             EXPECT_EQ(left.size(), 51u);
             EXPECT_TRUE(std::set<std::string>(left.begin(), left.end()).contains(nameAt(minutes(0))))
                 << "the friend's game was removed";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // Each case starts without the folder. The second one leaves it that way, so there the
        // archive has to create it.
        fs::remove_all(kReplayFolder, ignored);
        c.prepare();
        {
            // The inner scope destroys the archive before the check. No wait() is called here, so
            // the check relies on the destructor finishing the saves.
            ReplayArchive archive(kReplayFolder, complaints_);
            ASSERT_TRUE(archive.recording());
            for (const int m : c.plays) {
                // The table is empty, so no game is held back for a place in it and the counts
                // depend on the last 50 alone.
                archive.save(gameText(m), minutes(m), ScoreRecord{});
            }
        }
        c.check(filesIn(kReplayFolder));
    }
}

TEST_F(ReplayArchiveTest, AReplaysFolderThatIsALinkIsNotUsed)
{
    fs::create_directory("elsewhere");
    // 60 files with names in the game's pattern, more than the 50 the rule keeps, so applying the
    // rule behind the link would show in the count.
    for (int m = 0; m < 60; ++m) {
        std::ofstream(fs::path("elsewhere") / nameAt(Clock::from_time_t(1797764500) + std::chrono::minutes(m)))
            << gameText(m);
    }
    fs::create_directory_symlink("elsewhere", kReplayFolder);
    {
        ReplayArchive archive(kReplayFolder, complaints_);
        EXPECT_FALSE(archive.recording());
        // Calling save() on an archive that does not record is allowed. It must add no second
        // line, since the complaint is compared as a whole below.
        archive.save(gameText(1), Clock::now(), ScoreRecord{});
    }
    EXPECT_EQ(filesIn("elsewhere").size(), 60u) << "files behind the link were removed";
    const std::string said = contentOf(complaints_);
    EXPECT_EQ(said, "zekra: games are not recorded: cannot write in replays/: it is a link or not a folder\n");
}

// A folder the game cannot write in: no recording, one line, nothing made.
TEST_F(ReplayArchiveTest, UnwritableFolderRecordsNothingAndSaysSoOnce)
{
    struct Case {
        const char* name;
        void (*prepare)();
    };
    const Case cases[] = {
        {"a plain file in its place", [] { std::ofstream(kReplayFolder) << "x"; }},
        {"a link to nowhere", [] { fs::create_symlink("/nonexistent/zekra", kReplayFolder); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // remove_all deletes a symbolic link itself and does not follow it, so it clears what
        // either case leaves behind.
        fs::remove_all(kReplayFolder, ignored);
        c.prepare();
        // Each case needs its own stream, because the complaint lines are counted per archive.
        std::FILE* complaints = std::tmpfile();
        {
            ReplayArchive archive(kReplayFolder, complaints);
            EXPECT_FALSE(archive.recording());
            archive.save(gameText(5), Clock::now(), ScoreRecord{});
            archive.save(gameText(6), Clock::now(), ScoreRecord{});
            EXPECT_FALSE(archive.filesOfTable(ScoreRecord{})[0].has_value());
        }
        const std::string said = contentOf(complaints);
        std::fclose(complaints);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(said.starts_with("zekra: games are not recorded: cannot write in replays/:")) << said;
        // What stood in the folder's place is still the one entry: no folder was made elsewhere
        // and no temporary file left beside it.
        EXPECT_EQ(filesIn("."), std::vector<std::string>{"replays"});
    }
}

// Permissions, which the superuser passes over: tried as the player, in a
// folder that is root's (under root) or read-only (otherwise).
TEST_F(ReplayArchiveTest, FolderThePlayerMayNotWriteRecordsNothing)
{
    const mode_t closed = test::runAsRoot() ? 0755 : 0555;
    // The case without the folder has to come first, since the other one creates replays/ and
    // leaves it there. In the first the archive cannot create the folder, in the second it cannot
    // write inside it.
    for (const bool folderExists : {false, true}) {
        SCOPED_TRACE(folderExists ? "replays/ not writable" : "the game folder not writable");
        ASSERT_EQ(::chmod(".", folderExists ? 0755 : closed), 0);
        if (folderExists) {
            ASSERT_EQ(::mkdir(kReplayFolder, closed), 0);
        }
        // The child hands back just a number, so it reads its own complaints and folds the checks
        // into 0 or 1. The archive is closed before the stream is read, so anything it says on
        // closing counts too.
        const int status = test::inPlayerChild([] {
            std::FILE* complaints = std::tmpfile();
            bool recording = true;
            {
                ReplayArchive archive(kReplayFolder, complaints);
                recording = archive.recording();
                archive.save(gameText(5), Clock::now(), ScoreRecord{});
            }
            const std::string said = contentOf(complaints);
            const bool oneLine = std::count(said.begin(), said.end(), '\n') == 1;
            return !recording && oneLine && said.find("Permission denied") != std::string::npos ? 0 : 1;
        });
        ASSERT_NE(status, test::kNoPlayer) << "cannot run as an ordinary user";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(filesIn("."), folderExists ? std::vector<std::string>{"replays"} : std::vector<std::string>{});
        if (folderExists) {
            EXPECT_TRUE(filesIn(kReplayFolder).empty());
            // Permissions are opened again so that this folder can be cleaned up, and the game
            // folder below likewise for the next round.
            ASSERT_EQ(::chmod(kReplayFolder, 0755), 0);
        }
        ASSERT_EQ(::chmod(".", 0700), 0);
    }
}

// A folder that could be written at the start and no longer can: that game
// is lost with one line, the next fails silently, nothing else is touched.
TEST_F(ReplayArchiveTest, WriteFailingLaterLosesThatGameOnly)
{
    ReplayArchive archive(kReplayFolder, complaints_);
    ASSERT_TRUE(archive.recording());
    archive.save(gameText(1), Clock::now(), ScoreRecord{});
    // The first game must be on the disk before the folder is taken away, otherwise it could be
    // the one that fails.
    archive.wait();
    fs::remove_all(kReplayFolder);
    // With a plain file under the folder's name, no file can be created at a path below it. The
    // archive already counts as recording, so the failure shows up in the saves.
    std::ofstream(kReplayFolder) << "in the way";
    archive.save(gameText(2), Clock::now(), ScoreRecord{});
    archive.save(gameText(3), Clock::now() + std::chrono::seconds(1), ScoreRecord{});
    archive.wait();
    const std::string said = contentOf(complaints_);
    // Two saves fail but one line is expected, and it has the wording for a lost game, not the one
    // used when recording is off from the start.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(said.starts_with("zekra: a game could not be recorded: ")) << said;
    EXPECT_EQ(readText(kReplayFolder), "in the way");
}

}  // namespace
}  // namespace zekra
