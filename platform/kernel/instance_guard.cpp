#include "platform/kernel/instance_guard.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace zekra {

namespace {

std::string lastDirectory;
std::vector<GuardRefusal> lastRefusals;

// Closes a descriptor when it goes out of scope, unless released.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

enum class PlaceResult { locked, held, refused };

std::string errnoText(int err)
{
    return std::strerror(err);
}

bool writableByOthers(const struct stat& st)
{
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// The folder of a place, opened as a handle so that what is checked is what
// the lock is then made in.
int openFolder(const GuardPlace& place, std::string& why)
{
    if (place.makePrivate && ::mkdir(place.directory.c_str(), 0700) != 0 && errno != EEXIST) {
        why = "cannot be made: " + errnoText(errno);
        return -1;
    }
    int flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    if (place.makePrivate) {
        flags |= O_NOFOLLOW;  // a link there may have been planted by anyone
    }
    Descriptor dir(::open(place.directory.c_str(), flags));
    if (dir.get() < 0) {
        why = errno == ELOOP || errno == ENOTDIR ? "is a link or not a folder" : errnoText(errno);
        return -1;
    }
    struct stat st{};
    if (::fstat(dir.get(), &st) != 0) {
        why = errnoText(errno);
        return -1;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = "is a link or not a folder";
        return -1;
    }
    if (st.st_uid != ::geteuid()) {
        why = "belongs to another user";
        return -1;
    }
    if (writableByOthers(st)) {
        why = "others may write in it";
        return -1;
    }
    return dir.release();
}

PlaceResult tryPlace(const GuardPlace& place, const std::string& fileName, std::string& why)
{
    if (place.directory.empty()) {
        why = "no folder";
        return PlaceResult::refused;
    }
    const Descriptor dir(openFolder(place, why));
    if (dir.get() < 0) {
        return PlaceResult::refused;
    }
    // Never through a link, never blocking on a FIFO left in its place.
    Descriptor lock(::openat(dir.get(), fileName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                             0600));
    if (lock.get() < 0) {
        why = errno == ELOOP ? "the lock is a link" : "cannot open the lock: " + errnoText(errno);
        return PlaceResult::refused;
    }
    // Checked on the open handle: a lock others could open, read-only even,
    // would let them hold it and keep every copy from starting.
    struct stat st{};
    if (::fstat(lock.get(), &st) != 0) {
        why = errnoText(errno);
        return PlaceResult::refused;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "the lock is not a plain file";
        return PlaceResult::refused;
    }
    if (st.st_uid != ::geteuid()) {
        why = "the lock belongs to another user";
        return PlaceResult::refused;
    }
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        why = "others may open the lock";
        return PlaceResult::refused;
    }
    if (st.st_nlink != 1) {
        why = "the lock has other names";
        return PlaceResult::refused;
    }
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return PlaceResult::held;
        }
        why = "cannot lock: " + errnoText(errno);
        return PlaceResult::refused;
    }
    // The descriptor stays open on purpose: the lock lives as long as the process.
    lock.release();
    return PlaceResult::locked;
}

std::string absoluteFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(folder, error);
    if (error) {
        return folder;
    }
    path = path.lexically_normal();
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::vector<GuardPlace> guardPlaces(const std::string& gameFolder)
{
    std::vector<GuardPlace> places;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        places.push_back({runtime, false});
    }
    places.push_back({"/tmp/zekra-" + std::to_string(::geteuid()), true});
    places.push_back({absoluteFolder(gameFolder), false});
    return places;
}

// Difference 1: the guard is a lock file, tried in several places, and a
// copy that can take none of them does not run.
GuardOutcome acquireInstanceGuard(const std::string& name, std::span<const GuardPlace> places)
{
    lastDirectory.clear();
    lastRefusals.clear();
    const std::string fileName = name + ".lock";
    for (const GuardPlace& place : places) {
        std::string why;
        switch (tryPlace(place, fileName, why)) {
        case PlaceResult::locked:
            lastDirectory = place.directory;
            return GuardOutcome::acquired;
        case PlaceResult::held:
            lastDirectory = place.directory;
            return GuardOutcome::heldByAnother;
        case PlaceResult::refused:
            lastRefusals.push_back({place.directory, why});
            break;
        }
    }
    return GuardOutcome::unavailable;
}

GuardOutcome acquireInstanceGuard(const std::string& name, const std::string& gameFolder)
{
    const std::vector<GuardPlace> places = guardPlaces(gameFolder);
    return acquireInstanceGuard(name, places);
}

std::string guardDirectory()
{
    return lastDirectory;
}

const std::vector<GuardRefusal>& guardRefusals()
{
    return lastRefusals;
}

std::string guardUnavailableText(const std::string& name)
{
    std::string text = "Zekra cannot start: it found no safe place for its lock " + name +
                       ".lock, which keeps a second copy from running and overwriting the scores.";
    for (const GuardRefusal& refusal : lastRefusals) {
        text += "\n" + refusal.directory + ": " + refusal.reason;
    }
    return text;
}

}  // namespace zekra
