#pragma once
// The run time's input-output error, raised by a failed step of typed file
// input and output. It carries the platform's error code and the run time's
// text for it.

#include <stdexcept>
#include <string>

namespace zekra {

enum IoErrorCode : int {
    ioFileNotFound = 2,
    ioAccessDenied = 5,
    ioReadBeyondEnd = 100,
};

class IoError : public std::runtime_error {
public:
    explicit IoError(int code);
    int code() const { return code_; }

    // The text shown for a code: "File not found", "Access denied",
    // "Read beyond end of file", or "I/O error N".
    static std::string textFor(int code);

    // The code for a failed system call's errno value.
    static int codeForErrno(int err);

private:
    int code_;
};

}  // namespace zekra
