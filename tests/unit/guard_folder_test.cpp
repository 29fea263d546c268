// Every copy that plays in one game folder takes that folder's lock,
// whatever its runtime folder: two copies started in different
// environments never share a score file, and the second is told where the
// first listens for the raise.

#include <gtest/gtest.h>

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/kernel/instance_guard.h"
#include "tests/support/player_child.h"
#include "tests/unit/guard_scene.h"

namespace zekra {
namespace {

using namespace guard_scene;
using test::runAsRoot;

// The environment of one copy: which runtime folder it has.
enum class Runtime { unset, first, second, anothersOwn };

std::vector<GuardPlace> placesFor(const Scene& scene, Runtime runtime)
{
    std::vector<GuardPlace> places;
    if (runtime == Runtime::first) {
        places.push_back({scene.runtime(), false});
    } else if (runtime != Runtime::unset) {
        places.push_back({scene.secondRuntime(), false});
    }
    places.push_back({scene.fallback(), true});
    places.push_back({scene.game(), false, true});
    return places;
}

// Two copies in one game folder, started with different runtime folders:
// the second is turned away, and told where the first one listens.
TEST(InstanceGuard, EveryCopyInOneGameFolderTakesItsLock)
{
    struct Pair {
        const char* what;
        Runtime first;
        Runtime second;
        bool needsAnotherUser;
    };
    const Pair pairs[] = {
        {"first with a runtime folder, second without", Runtime::first, Runtime::unset, false},
        {"first without, second with one", Runtime::unset, Runtime::second, false},
        {"two different runtime folders", Runtime::first, Runtime::second, false},
        {"second's runtime folder belongs to another user", Runtime::first, Runtime::anothersOwn, true},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.what);
        users = asPlayer;
        if (pair.needsAnotherUser && !runAsRoot()) {
            std::cout << "[  SKIP    ] " << pair.what << ": needs root to make files of another user\n";
            continue;
        }
        Scene scene;
        ASSERT_TRUE(scene.withUsualFolders());
        if (pair.second == Runtime::anothersOwn) {
            Scene::folderOfAnother(scene.secondRuntime(), 0700);
        } else {
            Scene::folderOfMine(scene.secondRuntime(), 0700);
        }
        // The fallback of the first copy is taken by it; the second must not
        // find the per-user lock there, as a copy of a clean /tmp would not.
        const std::vector<GuardPlace> first = placesFor(scene, pair.first);
        std::vector<GuardPlace> second = placesFor(scene, pair.second);
        if (pair.first == Runtime::unset) {
            second.erase(second.begin() + 1);
        }
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const int status = test::inPlayerChild([&] {
            ::close(pipeFds[0]);
            if (acquireInstanceGuard(kName, first) != GuardOutcome::acquired) {
                return 4;
            }
            const std::string firstDirectory = guardDirectory();
            const GuardOutcome again = acquireInstanceGuard(kName, second);
            const std::string report =
                std::to_string(static_cast<int>(again)) + "\n" + firstDirectory + "\n" + guardDirectory() + "\n";
            return ::write(pipeFds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 3;
        });
        ::close(pipeFds[1]);
        char buffer[2048];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        ::close(pipeFds[0]);
        ASSERT_EQ(status, 0);
        const std::string report(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
        const std::string expected = std::to_string(static_cast<int>(GuardOutcome::heldByAnother)) + "\n";
        ASSERT_EQ(report.substr(0, expected.size()), expected) << "the second copy would play in the same folder";
        const std::string rest = report.substr(expected.size());
        const std::size_t cut = rest.find('\n');
        EXPECT_EQ(rest.substr(cut + 1), rest.substr(0, cut + 1)) << "the raise would not reach the first copy";
    }
    users = asPlayer;
}

}  // namespace
}  // namespace zekra
