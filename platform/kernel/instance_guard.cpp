#include "platform/kernel/instance_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <algorithm>

#include "platform/runtime/file_descriptor.h"

namespace zekra {

namespace {

std::string lastDirectory;
std::vector<GuardRefusal> lastRefusals;
bool gameFolderRefused = false;  // the per-user lock was taken, the folder's not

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
    FileDescriptor dir(::open(place.directory.c_str(), flags));
    if (dir.get() < 0) {
        why = errno == ELOOP || errno == ENOTDIR ? "is a link or not a folder" : errnoText(errno);
        return -1;
    }
    struct stat st {};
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

// Opens, checks and locks the lock file of a place. `lock` keeps the open
// lock when it is taken, and when another copy holds it, so that what that
// copy noted in it can be read.
PlaceResult tryPlace(const GuardPlace& place, const std::string& fileName, std::string& why, FileDescriptor& lock)
{
    if (place.directory.empty()) {
        why = "no folder";
        return PlaceResult::refused;
    }
    const FileDescriptor dir(openFolder(place, why));
    if (dir.get() < 0) {
        return PlaceResult::refused;
    }
    // Never through a link, never blocking on a FIFO left in its place.
    FileDescriptor opened(
        ::openat(dir.get(), fileName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (opened.get() < 0) {
        why = errno == ELOOP ? "the lock is a link" : "cannot open the lock: " + errnoText(errno);
        return PlaceResult::refused;
    }
    // Checked on the open handle: a lock others could open, read-only even,
    // would let them hold it and keep every copy from starting.
    struct stat st {};
    if (::fstat(opened.get(), &st) != 0) {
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
    const bool taken = ::flock(opened.get(), LOCK_EX | LOCK_NB) == 0;
    if (!taken && errno != EWOULDBLOCK) {
        why = "cannot lock: " + errnoText(errno);
        return PlaceResult::refused;
    }
    lock.reset(opened.release());
    return taken ? PlaceResult::locked : PlaceResult::held;
}

// The game folder's lock names the folder of its holder's per-user lock, so
// that a copy started in another environment can still raise that one.
void noteRaiseFolder(int lock, const std::string& folder)
{
    const std::string text = folder + "\n";
    if (::ftruncate(lock, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(lock, text.data(), text.size(), 0);
    }
}

std::string notedRaiseFolder(int lock)
{
    char text[4096];
    const ssize_t n = ::pread(lock, text, sizeof text, 0);
    const std::string noted(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    const std::size_t end = noted.find('\n');
    return end == std::string::npos || noted.front() != '/' ? std::string{} : noted.substr(0, end);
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
    places.push_back({absoluteFolder(gameFolder), false, true});
    return places;
}

// Difference 1: the guard is a lock file, tried in several places, and a
// copy that can take none of them does not run.
GuardOutcome acquireInstanceGuard(const std::string& name, std::span<const GuardPlace> places)
{
    lastDirectory.clear();
    lastRefusals.clear();
    const std::string fileName = name + ".lock";
    FileDescriptor userLock(-1);
    const GuardPlace* userPlace = nullptr;
    for (const GuardPlace& place : places) {
        std::string why;
        const PlaceResult result = tryPlace(place, fileName, why, userLock);
        if (result == PlaceResult::refused) {
            lastRefusals.push_back({place.directory, why});
            continue;
        }
        lastDirectory = place.directory;
        if (result == PlaceResult::held) {
            return GuardOutcome::heldByAnother;
        }
        userPlace = &place;
        break;
    }
    if (userPlace == nullptr) {
        return GuardOutcome::unavailable;
    }
    // Difference 48: every copy playing in a folder takes its lock, whatever
    // its runtime folder, so two copies never share one score file.
    FileDescriptor folderLock(-1);
    const auto game = std::find_if(places.begin(), places.end(), [](const GuardPlace& p) { return p.gameFolder; });
    if (game != places.end() && &*game != userPlace) {
        std::string why;
        switch (tryPlace(*game, fileName, why, folderLock)) {
        case PlaceResult::locked: break;
        case PlaceResult::held: lastDirectory = notedRaiseFolder(folderLock.get()); return GuardOutcome::heldByAnother;
        case PlaceResult::refused:
            lastDirectory.clear();
            lastRefusals = {{game->directory, why}};
            gameFolderRefused = true;
            return GuardOutcome::unavailable;
        }
    }
    noteRaiseFolder(folderLock.get() >= 0 ? folderLock.get() : userLock.get(), lastDirectory);
    // The descriptors stay open on purpose: the locks live as long as the process.
    userLock.release();
    folderLock.release();
    return GuardOutcome::acquired;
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
    std::string text = gameFolderRefused
                           ? "Zekra cannot play in this game folder: its lock " + name +
                                 ".lock, which keeps a second copy from overwriting the scores, cannot be taken safely."
                           : "Zekra cannot start: it found no safe place for its lock " + name +
                                 ".lock, which keeps a second copy from running and overwriting the scores.";
    for (const GuardRefusal& refusal : lastRefusals) {
        text += "\n" + refusal.directory + ": " + refusal.reason;
    }
    return text;
}

}  // namespace zekra
