#pragma once
// Catches what the code under test writes on the standard error (file
// descriptor 2) while the object lives, for a test to read.

#include <unistd.h>

#include <cstdio>
#include <string>

namespace zekra::test {

class StandardError {
public:
    StandardError() : file_(std::tmpfile()), saved_(::dup(2))
    {
        std::fflush(stderr);
        ::dup2(::fileno(file_), 2);
    }
    ~StandardError()
    {
        restore();
        std::fclose(file_);
    }
    // What was written so far, still catching.
    std::string sofar()
    {
        std::fflush(stderr);
        std::string out;
        char buffer[4096];
        for (ssize_t n; (n = ::pread(::fileno(file_), buffer, sizeof buffer, static_cast<off_t>(out.size()))) > 0;) {
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }

    // Stops catching, and gives all that was written.
    std::string text()
    {
        restore();
        std::rewind(file_);
        std::string out;
        for (int c; (c = std::fgetc(file_)) != EOF;) {
            out += static_cast<char>(c);
        }
        return out;
    }

private:
    void restore()
    {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
            saved_ = -1;
        }
    }
    std::FILE* file_;
    int saved_;
};

}  // namespace zekra::test
