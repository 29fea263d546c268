#pragma once
// The replay of a game, built while it is played: what the world read from
// outside it in each play frame, kept only where it changed.

#include <cstdint>

#include "world/replay/replay_file.h"

namespace zekra::replay {

class GameRecorder {
public:
    GameRecorder();

    // The game's first play frame is about to run: `seed` is the generator's
    // state as that frame finds it; the star field was prepared with
    // `starsSeed` and has run `starsMoved` star frames since.
    void begin(std::uint32_t seed, std::uint32_t starsSeed = 0, std::uint32_t starsMoved = 0);
    bool recording() const { return recording_; }

    // Before the frame's world: the keys the ship's phase will read.
    void noteKeys(std::uint16_t keys);
    // Before the power-up drop: the interval it will read.
    void noteInterval(std::int32_t interval);
    // Before the frame's world: the sprite setting its composition will read.
    void noteSprites(bool full);
    // After the frame's presentation: the background setting its stars read.
    void noteBackground(bool on);
    // The frame has ended.
    void endFrame();

    std::int32_t framesPlayed() const { return script_.frames; }

    // The game is over (or the recording ends with the program): its script,
    // with `frames` the play frames it ran. Not recording afterwards.
    ReplayScript finish();

private:
    ReplayScript script_;
    bool recording_ = false;
    std::uint16_t lastKeys_ = 0;
    std::int32_t lastInterval_ = 0;
};

}  // namespace zekra::replay
