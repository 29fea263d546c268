#include "platform/runtime/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zekra {

namespace {

int heldFolder = AT_FDCWD;

}  // namespace

void holdGameFolder(int folder)
{
    if (heldFolder >= 0) {
        ::close(heldFolder);
    }
    heldFolder = folder >= 0 ? folder : AT_FDCWD;
}

int gameFolderHandle()
{
    return heldFolder;
}

// Difference 49: checked on the open file, so that nothing can be swapped in
// between the check and the write.
int openOwnFile(int folder, const char* name, int flags, mode_t mode)
{
    const int fd = ::openat(folder, name, flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    // Plain files never wait; later reads and writes need not be told so.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace zekra
