#pragma once
// zekra --watch FILE: a recorded game played again in the window, frame for
// frame as it was played, drawn, paced and sounded as the game was; the
// keys do not steer it, nothing is recorded, and the BEST 5 table is
// neither read nor written.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/desktop/watch_speed.h"
#include "world/replay/replay_file.h"
#include "world/replay/script_inputs.h"

namespace zekra {

// What the file's opening lines say of the game, for the window's title.
struct WatchClaims {
    std::string date;
    std::optional<std::int32_t> score;
};

// A replay file read and checked, or the line that says why not, as the
// replay tool words it: "FILE: line N: message", "cannot open FILE".
struct WatchFile {
    std::optional<replay::ReplayScript> script;
    std::string error;
    WatchClaims claims;
};
WatchFile readWatchFile(const std::string& path);
// The error box for a file that cannot be watched, in the interface
// language, with the line at fault as the replay tool names it.
QString unplayableWatchBox(const QString& line);

class GameWatch {
public:
    explicit GameWatch(replay::ReplayScript script, WatchClaims claims = {}, int speed = kNormalWatchSpeed);

    const replay::ReplayScript& script() const { return script_; }
    // The generator's state for the first frame.
    std::uint32_t seed() const { return script_.seed; }
    // Before a frame's world: keys, the interval and the pictures' settings
    // as the game had them.
    void beforeMove();
    void frameEnded() { ++played_; }
    bool allPlayed() const { return played_ >= script_.frames; }
    std::int32_t framesPlayed() const { return played_; }
    // From frame 1 again: the inputs as at the start.
    void restart();

    int speed() const { return speed_; }
    void setSpeed(int index);
    // The pacing wait of a play frame at the watch's speed, from lastTick
    // as the game's; 2.5 ms a frame (8x) as 2 and 3 in turn. Stamps lastTick.
    void pace();
    // A new stretch of frames at one speed starts.
    void restartPacing();

    bool paused() const { return paused_; }
    void setPaused(bool paused);
    // While paused: lets one more frame run.
    void allowStep() { ++steps_; }
    // Asked before a play frame: true while it must not run (paused with no
    // step allowed); takes an allowed step.
    bool holdsFrame();
    // A frame has been stepped to in this pause.
    bool stepped() const { return stepped_; }
    void noteStepped() { stepped_ = true; }
    // Frames run to get somewhere (a step back): no pacing, no holds, no
    // effects.
    bool quiet = false;

    const WatchClaims& claims() const { return claims_; }

private:
    replay::ReplayScript script_;
    WatchClaims claims_;
    replay::ScriptInputs inputs_;
    std::int32_t played_ = 0;
    int speed_;
    std::int64_t sinceAnchor_ = 0;  // frames paced at this speed, modulo its quarters
    bool paused_ = false;
    bool stepped_ = false;
    int steps_ = 0;
};

// "m:ss.cc" of that many play frames.
std::string watchClock(std::int64_t frames);

// The game the main window plays instead of its title, given before the
// windows are made; the window's creation takes it.
void setGameToWatch(replay::ReplayScript script, WatchClaims claims = {}, int speed = kNormalWatchSpeed);
std::unique_ptr<GameWatch> takeGameToWatch();

// The least milliseconds between the frames of a watched game, whatever
// the challenge setting says: the game is shown at its own pace.
inline constexpr std::int32_t kWatchFrameInterval = 20;

// How far right and down of the game's own place a watch's window opens.
inline constexpr int kWatchWindowOffset = 48;

}  // namespace zekra
