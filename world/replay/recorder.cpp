#include "world/replay/recorder.h"

#include <limits>

namespace zekra::replay {

namespace {

// Room for a long game's changes, so that no frame waits for the vectors
// to grow (a minute of busy play makes a few hundred).
constexpr std::size_t kReservedChanges = 8192;

// A picture switch: its value in the first frame, then a change wherever
// it differs from the last frame's.
void noteSwitch(std::int32_t framesEnded, bool on, bool& start, std::vector<SwitchChange>& changes)
{
    if (framesEnded == 0) {
        start = on;
        return;
    }
    const bool last = changes.empty() ? start : changes.back().on;
    if (on != last) {
        changes.push_back({framesEnded + 1, on});
    }
}

}  // namespace

GameRecorder::GameRecorder()
{
    script_.keyChanges.reserve(kReservedChanges);
}

void GameRecorder::begin(std::uint32_t seed, std::uint32_t starsSeed, std::uint32_t starsMoved)
{
    script_.keyChanges.clear();
    script_.powerIntervalChanges.clear();
    script_.pictures = PictureSettings{};
    script_.pictures.stars = starsSeed;
    script_.pictures.starsMoved = starsMoved;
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

void GameRecorder::noteSprites(bool full)
{
    if (recording_) {
        noteSwitch(script_.frames, full, script_.pictures.fullSprites, script_.pictures.spritesChanges);
    }
}

void GameRecorder::noteBackground(bool on)
{
    if (recording_) {
        noteSwitch(script_.frames, on, script_.pictures.background, script_.pictures.backgroundChanges);
    }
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
    script_.pictures = PictureSettings{};
    return done;
}

}  // namespace zekra::replay
