// Recording a game: only what changed is kept, and the file it makes plays
// back, frame for frame, exactly the inputs the game read.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "world/replay/recorder.h"
#include "world/replay/replay_file.h"
#include "world/replay/replay_writer.h"
#include "world/replay/script_inputs.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra::replay {
namespace {

struct FrameInputs {
    std::uint16_t keys;
    std::int32_t interval;
    bool fullSprites = true;
    bool background = false;
    bool operator==(const FrameInputs&) const = default;
};

ReplayScript record(const std::vector<FrameInputs>& frames, std::uint32_t seed = 77, std::uint32_t stars = 0,
                    std::uint32_t starsMoved = 0)
{
    GameRecorder recorder;
    recorder.begin(seed, stars, starsMoved);
    for (const FrameInputs& f : frames) {
        recorder.noteKeys(f.keys);
        recorder.noteSprites(f.fullSprites);
        recorder.noteInterval(f.interval);
        recorder.noteBackground(f.background);
        recorder.endFrame();
    }
    return recorder.finish();
}

TEST(GameRecorder, KeepsOnlyTheChanges)
{
    const ReplayScript s = record({{0, 2500}, {0, 2500}, {16, 2500}, {16, 400}, {20, 400}, {20, 1500}, {0, 1500}});
    EXPECT_EQ(s.seed, 77u);
    EXPECT_EQ(s.frames, 7);
    EXPECT_EQ(s.powerInterval, 2500) << "the first frame's interval is the start value, not a change";
    const std::vector<KeyChange> keys = {{3, 16}, {5, 20}, {7, 0}};
    const std::vector<PowerIntervalChange> intervals = {{4, 400}, {6, 1500}};
    EXPECT_EQ(s.keyChanges, keys);
    EXPECT_EQ(s.powerIntervalChanges, intervals);
    EXPECT_EQ(formatReplay(s, "# a game\n"),
              "# a game\nseed 77\nframes 7\npowerInterval 2500\nsprites full\nbackground off\nstars 0\n"
              "keys 3 16\npowerIntervalFrom 4 400\nkeys 5 20\npowerIntervalFrom 6 1500\nkeys 7 0\n");
}

// The picture settings in force at the start, the star field's seed and
// the star frames it ran before, and each switch from the frame it took
// effect in, in frame order among the other lines.
TEST(GameRecorder, KeepsThePictureSettingsAndTheirChanges)
{
    const ReplayScript s = record({{0, 1500, false, true},
                                   {0, 1500, false, true},
                                   {16, 1500, true, true},
                                   {16, 1500, true, false},
                                   {16, 400, false, true}},
                                  9, 4000000000u, 1234);
    EXPECT_EQ(s.pictures.stars, 4000000000u);
    EXPECT_EQ(formatReplay(s),
              "seed 9\nframes 5\npowerInterval 1500\nsprites simple\nbackground on\nstars 4000000000\n"
              "starsMoved 1234\nkeys 3 16\nspritesFrom 3 full\nbackgroundFrom 4 off\npowerIntervalFrom 5 400\n"
              "spritesFrom 5 simple\nbackgroundFrom 5 on\n");
}

TEST(GameRecorder, EachGameStartsAfreshFromNoKeys)
{
    GameRecorder recorder;
    recorder.noteKeys(8);  // title frames: nothing is recording
    recorder.endFrame();
    recorder.begin(1);
    recorder.noteKeys(8);  // held through Start: a change in frame 1
    recorder.noteInterval(400);
    recorder.endFrame();
    recorder.noteKeys(8);
    recorder.endFrame();
    ReplayScript first = recorder.finish();
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(first.frames, 2);
    EXPECT_EQ(first.keyChanges, (std::vector<KeyChange>{{1, 8}}));

    recorder.noteKeys(0);  // between games
    recorder.endFrame();
    recorder.begin(2);
    recorder.noteKeys(8);
    recorder.endFrame();
    const ReplayScript second = recorder.finish();
    EXPECT_EQ(second.seed, 2u);
    EXPECT_EQ(second.frames, 1);
    EXPECT_EQ(second.powerInterval, 1500) << "no interval noted: the default";
    EXPECT_EQ(second.keyChanges, (std::vector<KeyChange>{{1, 8}}));
    EXPECT_TRUE(second.powerIntervalChanges.empty());
    EXPECT_EQ(first.keyChanges.size(), 1u) << "the first game's script is its own";
}

// Long games of random inputs: recorded, written, read back and played
// through the script inputs, every frame sees what the game saw, whatever
// else changed the keys or the interval in between.
TEST(GameRecorder, TheFileGivesBackEveryFramesInputs)
{
    std::mt19937 random(20261220);
    for (int game = 0; game < 20; ++game) {
        std::vector<FrameInputs> frames;
        FrameInputs now{0, 1500};
        const int length = 1 + static_cast<int>(random() % 3000);
        for (int n = 0; n < length; ++n) {
            if (random() % 7 == 0) {
                now.keys = static_cast<std::uint16_t>(random() % 32);
            }
            if (random() % 500 == 0) {
                constexpr std::int32_t kChoices[] = {2500, 1500, 400};
                now.interval = kChoices[random() % 3];
            }
            if (random() % 400 == 0) {
                now.fullSprites = !now.fullSprites;
            }
            if (random() % 300 == 0) {
                now.background = !now.background;
            }
            frames.push_back(now);
        }
        const ReplayScript recorded =
            record(frames, static_cast<std::uint32_t>(random()), static_cast<std::uint32_t>(random()),
                   static_cast<std::uint32_t>(random() % 9000));
        const ParseResult parsed = parseReplay(formatReplay(recorded, "# date: today\n# score: 0\n"));
        ASSERT_FALSE(parsed.error.has_value()) << parsed.error->line << ": " << parsed.error->message;
        ASSERT_EQ(parsed.script, recorded);

        ScriptInputs inputs(parsed.script);
        for (int n = 0; n < length; ++n) {
            keys = 31;  // what the keyboard or a dialog might have left
            settings.powerInterval = 7;
            settings.fullSprites = n % 2 == 0;  // what a dialog might have switched
            settings.background = n % 3 == 0;
            inputs.apply(n + 1);
            inputs.applyPictures(n + 1);
            ASSERT_EQ((FrameInputs{keys, settings.powerInterval, settings.fullSprites, settings.background}),
                      frames[static_cast<std::size_t>(n)])
                << "game " << game << ", frame " << n + 1;
        }
    }
    settings = GameSettings{};
    keys = 0;
}

}  // namespace
}  // namespace zekra::replay
