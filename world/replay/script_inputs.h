#pragma once
// What the world reads from outside it in a play frame, as a replay script
// gives it: the keys the ship's phase reads and the interval of the power-up
// drop. The replay tool and the window's watch mode both read a script
// through this, so a line cannot take effect differently in the two.

#include <cstdint>
#include <vector>

#include "world/replay/replay_file.h"

namespace zekra::replay {

class ScriptInputs {
public:
    explicit ScriptInputs(const ReplayScript& script);

    // Sets keys and settings.powerInterval to what the script gives for play
    // frame n, whatever they held: call it before each frame's world, with n
    // counting 1, 2, 3... The keys start at 0, the interval at the script's
    // powerInterval.
    void apply(std::int32_t n);

    // Sets settings.fullSprites and settings.background to what the script
    // gives for play frame n: the composition of frame n and its stars read
    // them. The world never does.
    void applyPictures(std::int32_t n);

private:
    // A switch's value in frame n: its start value, then each change due.
    struct SwitchInput {
        std::vector<SwitchChange> changes;
        std::size_t next = 0;
        bool on = false;

        bool at(std::int32_t n);
    };

    std::vector<KeyChange> keyChanges_;
    std::vector<PowerIntervalChange> intervalChanges_;
    std::size_t nextKeys_ = 0;
    std::size_t nextInterval_ = 0;
    std::uint16_t keys_ = 0;
    std::int32_t interval_;
    SwitchInput sprites_;
    SwitchInput background_;
};

}  // namespace zekra::replay
