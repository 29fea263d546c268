// The single-instance guard against hostile folders and files: each case
// builds its places in a fresh folder, then a child process, as an ordinary
// user, takes the guard there twice (the second take stands for a second
// copy of the game). Things of "another user" are made by root; run as an
// ordinary user, the cases that need them are skipped. A few cases play the
// game as root, who may open anything, so that only the owner checks can
// turn another user's things away.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/kernel/instance_guard.h"
#include "tests/support/player_child.h"
#include "tests/unit/guard_scene.h"

namespace zekra {
namespace {

using test::runAsRoot;
using namespace guard_scene;

// The first three values index the expected[] array of folders in the test below, so both must
// keep the same order. The value nowhere is handled before the array is read.
enum Where { atRuntime, atFallback, atGame, nowhere };

// One row of the test: build prepares the folders, hold may keep a lock on something in them, and
// where says which place the guard must end up in.
struct Case {
    const char* what;
    bool runtimeSet;
    bool needsAnotherUser;
    // Returns void because the ASSERT_ macros used in some builders need it; a failed one leaves
    // only the builder, not the test.
    std::function<void(Scene&)> build;  // after run/ (0700) and game/ (0755), both the player's
    Where where;                        // where the guard is taken, or nowhere: unavailable
    // Run by the test process, which keeps the descriptor it returns open
    // while the child takes the guard.
    std::function<int(Scene&)> hold = nullptr;
    // The test compares this pointer with &asRoot to decide whether the child stays root, so a
    // case must point at that very object, not at a copy of it.
    const Users* who = &asPlayer;
};

// What the child saw: the first take's outcome and folder, and whether a
// second take met the first.
struct Taken {
    // These defaults stand when the child fails or its report cannot be split into four lines.
    // They fail a case that expects a folder through the outcome, and a case that expects nowhere
    // through its missing refusal reasons.
    GuardOutcome outcome = GuardOutcome::unavailable;
    std::string directory;
    bool secondTurnedAway = false;
    std::string refusals;
};

// Takes the guard in a child process, so that whatever the guard holds or remembers ends with that
// child and cannot leak into the next case. The child sends four lines through a pipe: outcome
// number, folder, refusals, and 1 or 0 for the second take.
Taken takeInChild(const std::vector<GuardPlace>& places, bool stayRoot)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return {};
    }
    // The report is read after this call has returned the child's status, so it must fit in the
    // pipe's buffer; a longer one would leave the child waiting in write.
    const int status = test::inPlayerChild(
        [&] {
            ::close(pipeFds[0]);
            const GuardOutcome first = acquireInstanceGuard(kName, places);
            std::string report = std::to_string(static_cast<int>(first)) + "\n" + guardDirectory() + "\n";
            for (const GuardRefusal& refusal : guardRefusals()) {
                // The refusals are joined with semicolons on a single line, since the parent
                // counts lines. The "folder: reason" form is what the nowhere cases search for.
                report += refusal.directory + ": " + refusal.reason + ";";
            }
            report += "\n";
            bool turnedAway = false;
            if (first == GuardOutcome::acquired) {
                // Copied before the second take, which could change what guardDirectory() reports.
                // A take that is turned away must leave the first folder in place.
                const std::string firstDirectory = guardDirectory();
                turnedAway = acquireInstanceGuard(kName, places) == GuardOutcome::heldByAnother &&
                             guardDirectory() == firstDirectory;
            }
            report += turnedAway ? "1\n" : "0\n";
            const bool written =
                ::write(pipeFds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
            // A short write becomes exit status 3, so the parent reports a failed child instead of
            // parsing a cut-off text.
            return written ? 0 : 3;
        },
        stayRoot);
    ::close(pipeFds[1]);
    std::string text;
    char buffer[512];
    // Reads until end of file, which comes only because the parent has closed its own copy of the
    // write end just above; with that copy open, the last read would block.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    Taken taken;
    if (status != 0) {
        taken.refusals = "child status " + std::to_string(status);
        return taken;
    }
    std::vector<std::string> lines;
    // Each line ends at a newline, and an empty line is kept: "a\nb\n\n1\n" gives a, b, an empty
    // refusals line and 1. Dropping empty lines would shift the later fields.
    for (std::size_t at = 0, next; (next = text.find('\n', at)) != std::string::npos; at = next + 1) {
        lines.push_back(text.substr(at, next - at));
    }
    if (lines.size() == 4) {
        taken.outcome = static_cast<GuardOutcome>(std::stoi(lines[0]));
        taken.directory = lines[1];
        taken.refusals = lines[2];
        taken.secondTurnedAway = lines[3] == "1";
    }
    return taken;
}

// The lock file of a folder.
std::string lockIn(const std::string& folder)
{
    // The builders plant things under this name before the guard runs, so it must be the name the
    // guard itself uses; otherwise the guard would pass the planted thing by.
    return folder + "/" + kName + ".lock";
}

// Runs the table of cases against the order runtime folder, private fallback, game folder. Each
// case spoils some of the places, and the guard must move on to the first one left usable, or
// report a reason for every place when none is.
TEST(InstanceGuard, TakesTheFirstSafePlaceOrNone)
{
    const std::vector<Case> cases = {
        {"runtime folder usable", true, false, [](Scene&) {}, atRuntime},
        {"no runtime folder set", false, false, [](Scene&) {}, atFallback},
        {"runtime folder not writable", true, false, [](Scene& s) { Scene::mine(s.runtime(), 0500); }, atFallback},
        {"runtime folder missing", true, false, [](Scene& s) { ::rmdir(s.runtime().c_str()); }, atFallback},
        {"runtime folder writable by others", true, false, [](Scene& s) { Scene::mine(s.runtime(), 0777); },
         atFallback},
        {"runtime folder of another user", true, true,
         [](Scene& s) {
             ::rmdir(s.runtime().c_str());
             // The player's own folder has to be removed first, as the scene already made one
             // under this name.
             Scene::folderOfAnother(s.runtime(), 0700);
         },
         atFallback},
        // Readable by others, and another user holds the readable lock
        // through a read-only handle: that must not pass for a running copy.
        {"runtime lock readable by others and held read-only by another", true, false,
         [](Scene& s) {
             // These modes let another user enter the folder and open the lock for reading.
             Scene::mine(s.runtime(), 0755);
             Scene::fileOfMine(lockIn(s.runtime()), 0644);
         },
         atFallback,
         [](Scene& s) {
             // flock grants an exclusive lock on a read-only descriptor, so read permission is
             // enough to hold it. The descriptor is returned open because closing it would drop
             // the lock before the child tries. Moving on to the fallback is the right result;
             // heldByAnother would be wrong.
             const int held = ::open(lockIn(s.runtime()).c_str(), O_RDONLY | O_CLOEXEC);
             EXPECT_GE(held, 0);
             EXPECT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
             return held;
         }},
        {"runtime lock of another user", true, true, [](Scene& s) { Scene::fileOfAnother(lockIn(s.runtime()), 0600); },
         atFallback},
        {"runtime lock is a link to a private file of ours", true, false,
         [](Scene& s) {
             // The target has the right owner and a private mode, so a check that followed the
             // link would find nothing amiss. What gives it away is the link itself.
             Scene::fileOfMine(s.elsewhere(), 0600);
             Scene::link(s.elsewhere(), lockIn(s.runtime()));
         },
         atFallback},
        {"runtime lock has a second name", true, false,
         [](Scene& s) {
             Scene::fileOfMine(lockIn(s.runtime()), 0600);
             // Owner, mode and type are all as they should be; a link count of 2 is what sets this
             // file apart.
             ASSERT_EQ(::link(lockIn(s.runtime()).c_str(), s.elsewhere().c_str()), 0);
         },
         atFallback},
        {"runtime lock is a FIFO", true, false,
         [](Scene& s) {
             // Opening a FIFO for one direction normally waits for the other end, so a guard that
             // opened it that way would hang here instead of moving on.
             ASSERT_EQ(::mkfifo(lockIn(s.runtime()).c_str(), 0600), 0);
             Scene::mine(lockIn(s.runtime()), 0600);
         },
         atFallback},
        {"runtime lock is a folder", true, false, [](Scene& s) { Scene::folderOfMine(lockIn(s.runtime()), 0700); },
         atFallback},
        {"fallback made first by another user as a folder", false, true,
         [](Scene& s) { Scene::folderOfAnother(s.fallback(), 0777); }, atGame},
        {"fallback made first as a link to a folder of ours", false, false,
         [](Scene& s) {
             // The folder behind the link is private and the player's own, so again the link must
             // be noticed at the fallback's own name.
             Scene::folderOfMine(s.elsewhere(), 0700);
             Scene::link(s.elsewhere(), s.fallback());
         },
         atGame},
        {"fallback made first by another user as a file", false, true,
         [](Scene& s) { Scene::fileOfAnother(s.fallback(), 0644); }, atGame},
        {"fallback of ours but writable by others", false, false,
         [](Scene& s) { Scene::folderOfMine(s.fallback(), 0777); }, atGame},
        {"runtime not writable and fallback of another user", true, true,
         [](Scene& s) {
             // Two refusals in a row: mode 0500 lets the player list and enter the folder but not
             // create a lock in it, and the fallback has the wrong owner.
             Scene::mine(s.runtime(), 0500);
             Scene::folderOfAnother(s.fallback(), 0755);
         },
         atGame},
        {"as root: runtime folder of another user", true, true,
         [](Scene& s) {
             ::rmdir(s.runtime().c_str());
             Scene::folderOfAnother(s.runtime(), 0700);
         },
         atFallback, nullptr, &asRoot},
        {"as root: runtime lock of another user", true, true,
         [](Scene& s) { Scene::fileOfAnother(lockIn(s.runtime()), 0600); }, atFallback, nullptr, &asRoot},
        {"as root: fallback made first by another user as a private folder", false, true,
         [](Scene& s) { Scene::folderOfAnother(s.fallback(), 0700); }, atGame, nullptr, &asRoot},
        {"no place at all: game folder not writable", true, true,
         [](Scene& s) {
             Scene::mine(s.runtime(), 0500);
             Scene::folderOfAnother(s.fallback(), 0755);
             // Mode 0555 takes away the last place too, since no lock can be created there.
             Scene::mine(s.game(), 0555);
         },
         nowhere},
        {"no place at all: game folder of another user", false, true,
         [](Scene& s) {
             Scene::link("/", s.fallback());
             ::rmdir(s.game().c_str());
             Scene::folderOfAnother(s.game(), 0755);
         },
         nowhere},
    };

    int skipped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The owner check on the lock below reads this shared value, and it is put back to
        // asPlayer after the loop.
        users = *c.who;
        if (c.needsAnotherUser && !runAsRoot()) {
            ++skipped;
            std::cout << "[  SKIP    ] " << c.what << ": needs root to make files of another user\n";
            continue;
        }
        Scene scene;
        ASSERT_TRUE(scene.withUsualFolders());
        c.build(scene);
        // -1 means the case holds nothing. A real descriptor is closed once the child has
        // finished.
        const int held = c.hold ? c.hold(scene) : -1;

        std::vector<GuardPlace> places;
        // With runtimeSet false the folder still exists but is left out of the list, as when the
        // environment names none.
        if (c.runtimeSet) {
            places.push_back({scene.runtime(), false});
        }
        // The second field is makePrivate: the guard has to create this folder itself. The third
        // field, set for the last place, is gameFolder.
        places.push_back({scene.fallback(), true});
        places.push_back({scene.game(), false, true});
        const Taken taken = takeInChild(places, c.who == &asRoot);
        if (held >= 0) {
            ::close(held);
        }

        const std::string expected[] = {scene.runtime(), scene.fallback(), scene.game(), ""};
        if (c.where == nowhere) {
            EXPECT_EQ(taken.outcome, GuardOutcome::unavailable) << taken.refusals;
            EXPECT_EQ(taken.directory, "");
            for (const GuardPlace& place : places) {
                EXPECT_NE(taken.refusals.find(place.directory + ": "), std::string::npos)
                    << "no reason given for " << place.directory << ": " << taken.refusals;
            }
        } else {
            EXPECT_EQ(taken.outcome, GuardOutcome::acquired) << taken.refusals;
            EXPECT_EQ(taken.directory, expected[c.where]) << taken.refusals;
            EXPECT_TRUE(taken.secondTurnedAway) << "a second copy would run beside the first";
            // lstat looks at the name itself, so a link left in place of the lock would show as a
            // link and fail the regular-file check.
            struct stat st {};
            ASSERT_EQ(::lstat(lockIn(expected[c.where]).c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_uid, users.player);
            // 077 covers the group and other bits: 0600 gives 0 and passes, while 0644 gives 044
            // and fails.
            EXPECT_EQ(st.st_mode & 077, 0u) << "the lock is open to others";
        }
        // No builder of these cases makes the fallback, so the folder found here was created by
        // the guard and must be exactly 0700.
        if (c.where == atFallback) {
            struct stat st {};
            ASSERT_EQ(::lstat(scene.fallback().c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        }
    }
    users = asPlayer;
    if (skipped > 0) {
        std::cout << "[  SKIP    ] " << skipped << " cases need root\n";
    }
}

// Checks the list of places alone, without taking the guard: their order, their flags, and what
// happens when the environment names no runtime folder.
TEST(InstanceGuard, RuntimeFolderThenPrivateFallbackThenGameFolder)
{
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, because the setenv calls below may invalidate the text that getenv returned.
    // Afterwards the pointer serves only to tell set from unset.
    const std::string savedValue = saved != nullptr ? saved : "";
    const std::string fallback = "/tmp/zekra-" + std::to_string(::geteuid());
    const std::string cwd = std::filesystem::current_path().string();

    ::setenv("XDG_RUNTIME_DIR", "/run/user/somewhere", 1);
    auto places = guardPlaces(".");
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].directory, "/run/user/somewhere");
    EXPECT_FALSE(places[0].makePrivate);
    EXPECT_EQ(places[1].directory, fallback);
    EXPECT_TRUE(places[1].makePrivate);
    EXPECT_EQ(places[2].directory, cwd);
    EXPECT_FALSE(places[2].makePrivate);
    EXPECT_TRUE(places[2].gameFolder);
    EXPECT_FALSE(places[0].gameFolder || places[1].gameFolder);

    // An empty value must count the same as an unset one: the runtime place is dropped and two
    // places remain.
    for (const char* unset : std::initializer_list<const char*>{"", nullptr}) {
        if (unset != nullptr) {
            ::setenv("XDG_RUNTIME_DIR", unset, 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        // The trailing slash must be gone from the result: "/games/zekra/" is listed as
        // "/games/zekra".
        places = guardPlaces("/games/zekra/");
        ASSERT_EQ(places.size(), 2u);
        EXPECT_EQ(places[0].directory, fallback);
        EXPECT_EQ(places[1].directory, "/games/zekra");
    }

    // If the variable was unset at the start, the last pass of the loop has already left it so.
    if (saved != nullptr) {
        ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    }
}

TEST(InstanceGuard, UnavailableTextNamesEveryPlaceAndWhy)
{
    Scene scene;
    // The usual folders are not made here, so both places fail for the same plain reason.
    ASSERT_TRUE(scene.ok());
    const std::vector<GuardPlace> places = {{scene.runtime(), false}, {scene.game(), false}};
    EXPECT_EQ(acquireInstanceGuard(kName, places), GuardOutcome::unavailable);  // neither folder exists
    // Only the name is passed in; the folders and reasons come from what the failed take just
    // above recorded.
    const std::string text = guardUnavailableText(kName);
    EXPECT_NE(text.find("mwcunn.lock"), std::string::npos) << text;
    EXPECT_NE(text.find(scene.runtime() + ": No such file or directory"), std::string::npos) << text;
    EXPECT_NE(text.find(scene.game() + ": No such file or directory"), std::string::npos) << text;
    EXPECT_EQ(guardDirectory(), "");
}

}  // namespace
}  // namespace zekra
