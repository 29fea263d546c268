#pragma once
// The sound of a replay as the window would have played it, rendered
// offline in 20 ms steps of 882 stereo frames at 44100 Hz: the tune from
// frame 1 with its restarts every 190 seconds of play, stopped at the game
// over, and the effect of each frame, mixed by the game's own music mixer
// and SDL's mixing at the game's levels. No sound device is used.

#include <array>
#include <cstdint>
#include <string>

#include "platform/media/offline_mixer.h"

namespace zekra::replay {

inline constexpr int kSoundFramesPerPlayFrame = 882;

class OfflineSound {
public:
    // The music and effect files are read from `folder` as the game reads
    // them from its own; a missing one stays silent.
    explicit OfflineSound(const std::string& folder);
    ~OfflineSound();
    OfflineSound(const OfflineSound&) = delete;
    OfflineSound& operator=(const OfflineSound&) = delete;

    // Play frame n's 20 ms of sound, from its presentation on: `effect` is
    // the file the frame plays (or nullptr), `gameOver` whether the game
    // ended in it.
    const std::array<std::int16_t, 2 * kSoundFramesPerPlayFrame>& frame(std::int32_t n, const char* effect,
                                                                        bool gameOver);

private:
    media::OfflineMixer mixer_;  // first: opens the silent device
    std::string folder_;
    std::array<std::int16_t, 2 * kSoundFramesPerPlayFrame> samples_{};
    std::int32_t lastLoop_ = 0;  // the frame of the last loop check that fired
    bool musicOn_ = false;
};

}  // namespace zekra::replay
