#pragma once
// zekra --watch FILE: a recorded game played again in the window, frame for
// frame as it was played, drawn, paced and sounded as the game was; the
// keys do not steer it, nothing is recorded, and the BEST 5 table is
// neither read nor written.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "world/replay/replay_file.h"
#include "world/replay/script_inputs.h"

namespace zekra {

// A replay file read and checked, or the line that says why not, as the
// replay tool words it: "FILE: line N: message", "cannot open FILE".
struct WatchFile {
    std::optional<replay::ReplayScript> script;
    std::string error;
};
WatchFile readWatchFile(const std::string& path);
// The error box for a file that cannot be watched, in the interface
// language, with the line at fault as the replay tool names it.
QString unplayableWatchBox(const QString& line);

class GameWatch {
public:
    explicit GameWatch(replay::ReplayScript script);

    // The generator's state for the first frame.
    std::uint32_t seed() const { return script_.seed; }
    // Before a frame's world: keys and the interval as the game had them.
    void beforeMove();
    void frameEnded() { ++played_; }
    bool allPlayed() const { return played_ >= script_.frames; }
    std::int32_t framesPlayed() const { return played_; }

private:
    replay::ReplayScript script_;
    replay::ScriptInputs inputs_;
    std::int32_t played_ = 0;
};

// The game the main window plays instead of its title, given before the
// windows are made; the window's creation takes it.
void setGameToWatch(replay::ReplayScript script);
std::unique_ptr<GameWatch> takeGameToWatch();

// The least milliseconds between the frames of a watched game, whatever
// the challenge setting says: the game is shown at its own pace.
inline constexpr std::int32_t kWatchFrameInterval = 20;

}  // namespace zekra
