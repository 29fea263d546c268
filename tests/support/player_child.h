#pragma once
// Runs a piece of a test in a child process as an ordinary user, "the
// player": the superuser may open and write anything, so a test run as root
// drops to another user for files and folders that refuse access. The other
// owner of a hostile test is then root itself.

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace zekra::test {

// Exit status of a child that could not become the player.
inline constexpr int kNoPlayer = 97;

inline bool runAsRoot()
{
    return ::geteuid() == 0;
}

// The user the child runs as: nobody under root, else ourselves.
inline uid_t playerUid()
{
    return runAsRoot() ? 65534 : ::geteuid();
}

inline gid_t playerGid()
{
    return runAsRoot() ? 65534 : ::getegid();
}

// Runs `body` in a child as the player (or, when `stayRoot`, as the
// superuser the test runs as) and returns its exit status, or minus the
// signal that ended it. An exception out of `body` is status 99.
inline int inPlayerChild(const std::function<int()>& body, bool stayRoot = false)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 99;
        if (runAsRoot() && !stayRoot &&
            (::setgroups(0, nullptr) != 0 || ::setgid(playerGid()) != 0 || ::setuid(playerUid()) != 0)) {
            ::_exit(kNoPlayer);
        }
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

// Runs `body` in a child as the user the test runs as; the same statuses.
inline int inChild(const std::function<int()>& body)
{
    return inPlayerChild(body, /*stayRoot=*/true);
}

}  // namespace zekra::test
