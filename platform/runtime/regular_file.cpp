/*
 * Checks the opened descriptor, not the path, then copies the file in 16 KiB chunks into the
 * caller's string, which holds content only when the result is FileRefusal::none.
 */
#include "platform/runtime/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zekra {

FileRefusal readRegularFile(const char* path, std::size_t limit, std::string& text)
{
    text.clear();
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == EISDIR ? FileRefusal::notRegular : FileRefusal::cannotOpen;
    }
    struct stat st {};
    FileRefusal refusal = FileRefusal::none;
    if (::fstat(fd, &st) != 0) {
        refusal = FileRefusal::cannotRead;
    } else if (!S_ISREG(st.st_mode)) {
        refusal = FileRefusal::notRegular;
    } else if (static_cast<std::size_t>(st.st_size) > limit) {
        refusal = FileRefusal::tooLarge;
    }
    char chunk[1 << 14];
    while (refusal == FileRefusal::none) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before it delivered a byte, so reading again loses
        // nothing.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            refusal = FileRefusal::cannotRead;
        } else if (n == 0) {
            break;
        } else if (text.size() + static_cast<std::size_t>(n) > limit) {
            // Tested before the append, so text never outgrows the limit: at a limit of 20000,
            // 16384 bytes held and 4000 more are refused.
            refusal = FileRefusal::tooLarge;  // grown since the look
        } else {
            text.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (refusal != FileRefusal::none) {
        text.clear();
    }
    return refusal;
}

}  // namespace zekra
