/*
 * Translates errno values into run-time error codes, and codes into the message an IoError
 * carries.
 */
#include "platform/runtime/io_error.h"

#include <cerrno>

namespace zekra {

// textFor is static, so it can supply the base class's message before code_ is set.
IoError::IoError(int code) : std::runtime_error(textFor(code)), code_(code) {}

std::string IoError::textFor(int code)
{
    switch (code) {
    case ioFileNotFound: return "File not found";
    case ioAccessDenied: return "Access denied";
    case ioReadBeyondEnd: return "Read beyond end of file";
    default: return "I/O error " + std::to_string(code);
    }
}

int IoError::codeForErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR: return ioFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ioAccessDenied;
    default: return err;
    }
}

}  // namespace zekra
