#include "platform/kernel/instance_guard.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zekra {

namespace {

bool isPrivateDirectory(const std::string& path)
{
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0) {
        return false;
    }
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::string guardDirectory()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        if (isPrivateDirectory(runtime)) {
            return runtime;
        }
    }
    const std::string fallback = "/tmp/zekra-" + std::to_string(getuid());
    if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    return isPrivateDirectory(fallback) ? fallback : std::string{};
}

GuardOutcome acquireInstanceGuard(const std::string& name)
{
    const std::string dir = guardDirectory();
    if (dir.empty()) {
        return GuardOutcome::unavailable;
    }
    const std::string path = dir + "/" + name + ".lock";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return GuardOutcome::unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        close(fd);
        return busy ? GuardOutcome::heldByAnother : GuardOutcome::unavailable;
    }
    // The descriptor stays open on purpose: the lock lives as long as the process.
    return GuardOutcome::acquired;
}

}  // namespace zekra
