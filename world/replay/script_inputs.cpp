/*
 * Feeds a script's recorded inputs to the world by writing the globals `keys` and `settings`, one
 * play frame at a time. Each input keeps its current value and an index to its next change. The
 * calls must count up from 1 without gaps, because a call takes at most one change from each list.
 */
#include "world/replay/script_inputs.h"

#include "world/settings.h"
#include "world/world_state.h"

namespace zekra::replay {

ScriptInputs::ScriptInputs(const ReplayScript& script)
    : keyChanges_(script.keyChanges),
      intervalChanges_(script.powerIntervalChanges),
      interval_(script.powerInterval),
      sprites_{script.pictures.spritesChanges, 0, script.pictures.fullSprites},
      background_{script.pictures.backgroundChanges, 0, script.pictures.background}
{
}

// With a start value of off and a change {3, on}, frames 1 and 2 give off, and 3 and later give
// on.
bool ScriptInputs::SwitchInput::at(std::int32_t n)
{
    if (next < changes.size() && changes[next].frame <= n) {
        on = changes[next++].on;
    }
    return on;
}

void ScriptInputs::applyPictures(std::int32_t n)
{
    settings.fullSprites = sprites_.at(n);
    settings.background = background_.at(n);
}

void ScriptInputs::apply(std::int32_t n)
{
    // Each list rises strictly, so at most one line of each takes effect here.
    if (nextKeys_ < keyChanges_.size() && keyChanges_[nextKeys_].frame <= n) {
        keys_ = keyChanges_[nextKeys_++].keys;
    }
    if (nextInterval_ < intervalChanges_.size() && intervalChanges_[nextInterval_].frame <= n) {
        interval_ = intervalChanges_[nextInterval_++].interval;
    }
    // Written in every frame, changed or not, so the script's values replace whatever the globals
    // held before.
    keys = keys_;
    settings.powerInterval = interval_;
}

}  // namespace zekra::replay
