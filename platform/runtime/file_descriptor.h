#pragma once
// One owner of an open file descriptor: closed when the owner goes, unless
// it was released or closed before.

#include <unistd.h>

#include <utility>

namespace zekra {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) noexcept : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int get() const noexcept { return fd_; }
    // The descriptor is the caller's from now on.
    int release() noexcept { return std::exchange(fd_, -1); }
    // Owns `fd` instead, closing the one it held.
    void reset(int fd = -1) noexcept { FileDescriptor old(std::exchange(fd_, fd)); }
    // Closes now, for a caller that must know whether the close succeeded
    // (a write can fail only there); false with errno set when it did not.
    bool close() noexcept { return ::close(release()) == 0; }

private:
    int fd_;
};

}  // namespace zekra
