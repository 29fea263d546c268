// Any file is a table: random files of 0 to 300 bytes load without harm,
// short ones with the read-beyond-end error, and every name shows.

#include <gtest/gtest.h>

#include <random>

#include "platform/runtime/io_error.h"
#include "scores/score_file.h"
#include "scores/shift_jis.h"
#include "tests/scores/temp_dir.h"

namespace zekra {
namespace {

using test::Bytes;

class FuzzScoreFile : public test::InTempDir {};

TEST_F(FuzzScoreFile, RandomFilesLoadAndShow)
{
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> size(0, 300);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        Bytes file(static_cast<std::size_t>(size(random)));
        for (auto& b : file) {
            b = static_cast<std::uint8_t>(byte(random));
        }
        // Some files with plausible names: lengths 0..15 and Shift-JIS lead bytes.
        if (round % 3 == 0 && file.size() >= 100) {
            for (std::size_t slot = 0; slot < 5; ++slot) {
                file[20 + 16 * slot] = static_cast<std::uint8_t>(byte(random) % 16);
            }
        }
        test::writeFileBytes("VELKORA.dta", file);
        scoreRecord = {};

        int code = 0;
        try {
            loadScores();
        } catch (const IoError& error) {
            code = error.code();
        }
        ASSERT_EQ(code, file.size() < 100 ? ioReadBeyondEnd : 0) << "round " << round;

        Bytes expected = file;
        expected.resize(100, 0);
        ASSERT_EQ(scoreRecord, fromBytes(expected)) << "round " << round;
        for (const NameSlot& slot : scoreRecord.hiName) {
            const std::string_view text = nameBytes(slot);
            ASSERT_LE(text.size(), kNameBytes);
            const std::string shown = decodeName(text);
            // Every byte shows as something: a character or a replacement.
            ASSERT_EQ(shown.empty(), text.empty()) << "round " << round;
        }
        ASSERT_EQ(test::readFileBytes("VELKORA.dta"), file) << "loading changes nothing";
    }
}

}  // namespace
}  // namespace zekra
