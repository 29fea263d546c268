// A video's sound as the window plays it: the tune from frame 1, restarted
// when more than 190 s of play have passed (in frame 9501, then 19002),
// stopped by the game over, and an effect from its frame on, the next one
// cutting it off.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/media/music_stream.h"
#include "tools/replay/offline_sound.h"

namespace zekra::replay {
namespace {

std::string assets()
{
    return std::string(ZEKRA_SOURCE_DIR) + "/assets/audio";
}

bool silent(const std::array<std::int16_t, 2 * kSoundFramesPerPlayFrame>& samples)
{
    return std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; });
}

TEST(OfflineSound, TheTuneRestartsAfter190SecondsOfPlayAndStopsAtTheGameOver)
{
    OfflineSound sound(assets());
    // 882 sound frames a play frame: the restart in frame 9501 plays its
    // sound from the tune's start.
    struct Mark {
        std::int32_t frame;
        std::uint32_t position;  // the tune's frame after this play frame's sound
        bool mayHaveEnded;       // a tune shorter than 190 s ends before the restart
    };
    const Mark marks[] = {{1, 882, false},    {100, 100 * 882, false}, {9500, 9500 * 882, true},
                          {9501, 882, false}, {9502, 2 * 882, false},  {19001, 9500 * 882, true},
                          {19002, 882, false}};
    std::size_t next = 0;
    EXPECT_EQ(media::music::position(), 0u) << "nothing played before frame 1";
    for (std::int32_t n = 1; n <= 19002; ++n) {
        sound.frame(n, nullptr, false);
        if (n == marks[next].frame) {
            const std::uint32_t at = media::music::position();
            const bool ended = marks[next].mayHaveEnded && at < marks[next].position && media::music::rendered();
            EXPECT_TRUE(at == marks[next].position || ended)
                << "frame " << n << ": the tune at " << at << ", wanted " << marks[next].position;
            ++next;
        }
    }
    const std::uint32_t before = media::music::position();
    EXPECT_TRUE(silent(sound.frame(19003, nullptr, true))) << "the game over stops the tune";
    EXPECT_EQ(media::music::position(), before);
}

TEST(OfflineSound, AnEffectSoundsFromItsFrameAndTheNextCutsItOff)
{
    // The effects alone: no bgm.mid in the folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zekra-offline-sound-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const char* name : {"au.wav", "sini.wav"}) {
        std::filesystem::copy_file(assets() + "/" + name, folder / name);
    }
    const auto frames = [&](const std::vector<const char*>& effects) {
        OfflineSound sound(folder.string());
        std::vector<std::array<std::int16_t, 2 * kSoundFramesPerPlayFrame>> all;
        for (std::size_t i = 0; i < effects.size(); ++i) {
            all.push_back(sound.frame(static_cast<std::int32_t>(i + 1), effects[i], false));
        }
        return all;
    };
    const auto auAlone = frames({nullptr, "au.wav", nullptr, nullptr});
    const auto cut = frames({nullptr, "au.wav", nullptr, "sini.wav"});
    EXPECT_TRUE(silent(auAlone[0])) << "nothing before the effect's frame";
    EXPECT_FALSE(silent(auAlone[1])) << "au.wav from its frame on";
    EXPECT_FALSE(silent(auAlone[2])) << "and on through the next";
    EXPECT_EQ(cut[2], auAlone[2]);
    EXPECT_NE(cut[3], auAlone[3]) << "sini.wav cuts au.wav off";
    const auto missing = frames({nullptr, "over.wav"});
    EXPECT_TRUE(silent(missing[1])) << "a missing file is silent";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zekra::replay
