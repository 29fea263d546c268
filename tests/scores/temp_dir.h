#pragma once
// A fresh temporary directory as the current directory for one test, with
// helpers to read and write the score file's bytes there.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/io_error.h"

namespace zekra::test {

using Bytes = std::vector<std::uint8_t>;

class InTempDir : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::string previous_;
};

Bytes readFileBytes(const char* path);
void writeFileBytes(const char* path, const Bytes& bytes);
bool fileExists(const char* path);
// Bytes 0, 1, 2, ... (mod 256) then shifted by `seed`: every byte known and
// most of them distinct.
Bytes patternBytes(std::size_t size, std::uint8_t seed = 0);

// The code of the IoError a file step raises, or 0 when it succeeds.
inline int ioCodeOf(void (*step)())
{
    try {
        step();
    } catch (const IoError& error) {
        return error.code();
    }
    return 0;
}

}  // namespace zekra::test
