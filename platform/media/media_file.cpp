/*
 * Opens a file, checks its type and size, and reads it whole into memory under a fixed limit. The
 * checks look at the open descriptor and not at the name, so they hold for the very file that is
 * read later. The object owns that descriptor until it is destroyed or moved from.
 */
#include "platform/media/media_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zekra::media {

std::optional<MediaFile> MediaFile::open(const char* name, std::string* why)
{
    std::string reason;
    // Lets the code below write a reason without testing for null each time.
    if (why == nullptr) {
        why = &reason;
    }
    if (name == nullptr) {
        return std::nullopt;
    }
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *why = errno == ENOENT ? "" : errno == EISDIR ? "not a regular file" : std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<std::uint64_t>(st.st_size) > mediaFileLimit) {
        *why = S_ISREG(st.st_mode) ? "larger than 4 MiB" : "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    return MediaFile(fd, FileStamp{st.st_size, st.st_mtim});
}

MediaFile::MediaFile(MediaFile&& other) noexcept : fd_(other.fd_), stamp_(other.stamp_)
{
    // The -1 keeps the moved-from object from closing the descriptor a second time; its read()
    // then gives nothing.
    other.fd_ = -1;
}

MediaFile::~MediaFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::optional<std::vector<std::uint8_t>> MediaFile::read()
{
    if (fd_ < 0) {
        return std::nullopt;
    }
    // One byte more than the limit room, so that a file grown since the
    // check is seen to be too large.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stamp_.size) + 1);
    std::size_t filled = 0;
    for (;;) {
        // Only a read that returns 0 marks the end. A 100-byte file gets 101 bytes of room, so
        // once 100 are filled the next read can return 0 without any resize.
        if (filled == bytes.size()) {
            if (bytes.size() > mediaFileLimit) {
                return std::nullopt;
            }
            bytes.resize(std::min(bytes.size() * 2, mediaFileLimit + 1));
        }
        const ssize_t got = ::read(fd_, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

void sayRefused(const std::string& name, const std::string& why)
{
    static std::mutex guard;
    static std::set<std::string> said;
    const std::string line = "zekra: " + name + " is not used: " + why + "\n";
    const std::lock_guard lock(guard);
    // insert reports false for a line already in the set. The lock covers the set and the
    // printing, so two threads cannot both print the same line.
    if (said.insert(line).second) {
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
    }
}

}  // namespace zekra::media
