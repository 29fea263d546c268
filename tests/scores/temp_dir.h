#pragma once
// A test in a temporary game folder of its own, with helpers to read and
// write the score file's bytes there.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/io_error.h"
#include "scores/score_file.h"
#include "tests/support/game_folder.h"

namespace zekra::test {

using Bytes = std::vector<std::uint8_t>;

// The score file, in the current folder.
inline constexpr const char* kFile = "VELKORA.dta";

class InTempDir : public ::testing::Test {
protected:
    void SetUp() override { folder_.emplace(); }
    void TearDown() override { folder_.reset(); }

    std::string dir() const { return folder_->path().string(); }

private:
    std::optional<testing::TemporaryGameFolder> folder_;
};

// In a temporary game folder with no table loaded yet, as at the start.
class WithoutTable : public InTempDir {
protected:
    void SetUp() override
    {
        InTempDir::SetUp();
        scoreRecord = {};
        scoreRecordLoaded = false;
    }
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
