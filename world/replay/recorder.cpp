#include "world/replay/recorder.h"

#include <limits>

namespace zekra::replay {

namespace {

// Room for a long game's changes, so that no frame waits for the vectors
// to grow (a minute of busy play makes a few hundred).
constexpr std::size_t kReservedChanges = 8192;

}  // namespace

GameRecorder::GameRecorder()
{
    script_.keyChanges.reserve(kReservedChanges);
}

void GameRecorder::begin(std::uint32_t seed)
{
    script_.keyChanges.clear();
    script_.powerIntervalChanges.clear();
    script_.seed = seed;
    script_.frames = 0;
    script_.powerInterval = ReplayScript{}.powerInterval;
    // What a replay starts from: no key held.
    lastKeys_ = 0;
    recording_ = true;
}

void GameRecorder::noteKeys(std::uint16_t keys)
{
    if (recording_ && keys != lastKeys_) {
        script_.keyChanges.push_back({script_.frames + 1, keys});
        lastKeys_ = keys;
    }
}

void GameRecorder::noteInterval(std::int32_t interval)
{
    if (!recording_) {
        return;
    }
    if (script_.frames == 0) {
        script_.powerInterval = interval;  // the start value
    } else if (interval != lastInterval_) {
        script_.powerIntervalChanges.push_back({script_.frames + 1, interval});
    }
    lastInterval_ = interval;
}

void GameRecorder::endFrame()
{
    if (recording_ && script_.frames < std::numeric_limits<std::int32_t>::max()) {
        ++script_.frames;
    }
}

ReplayScript GameRecorder::finish()
{
    recording_ = false;
    ReplayScript done = script_;
    script_.keyChanges.clear();
    script_.powerIntervalChanges.clear();
    return done;
}

}  // namespace zekra::replay
