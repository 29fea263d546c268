#include "shell/play/game_watch.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/kernel/tick_counter.h"
#include "platform/toolkit/application.h"
#include "scores/replay_keeping.h"
#include "world/world_state.h"

namespace zekra {

namespace {

struct PendingWatch {
    replay::ReplayScript script;
    WatchClaims claims;
    int speed;
};
std::optional<PendingWatch> pendingWatch;

}  // namespace

WatchFile readWatchFile(const std::string& path)
{
    std::string text;
    if (auto problem = replay::readReplayFile(path, text)) {
        return {std::nullopt, std::move(*problem)};
    }
    replay::ParseResult parsed = replay::parseReplay(text);
    if (parsed.error) {
        return {std::nullopt, replay::printable(path) + ": line " + std::to_string(parsed.error->line) + ": " +
                                  parsed.error->message};
    }
    WatchClaims claims;
    if (const auto summary = readSummary(text)) {
        claims = {summary->date, summary->score};
    }
    return {std::move(parsed.script), {}, std::move(claims)};
}

std::optional<int> watchSpeedOf(std::string_view text)
{
    if (text.ends_with('x')) {
        text.remove_suffix(1);
    }
    static constexpr std::array<std::array<std::string_view, 2>, kWatchSpeeds.size()> kNames{
        {{"1/4", "0.25"}, {"1/2", "0.5"}, {"1", "1"}, {"2", "2"}, {"4", "4"}, {"8", "8"}}};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (text == kNames[i][0] || text == kNames[i][1]) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::string watchSpeedName(int index)
{
    static constexpr std::array<const char*, kWatchSpeeds.size()> kNames{"1/4x", "1/2x", "1x", "2x", "4x", "8x"};
    return kNames[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(kNames.size()) - 1))];
}

GameWatch::GameWatch(replay::ReplayScript script, WatchClaims claims, int speed)
    : script_(std::move(script)), claims_(std::move(claims)), inputs_(script_), speed_(speed)
{
}

void GameWatch::beforeMove()
{
    inputs_.apply(played_ + 1);
    // The pictures as the game showed them: the recording's settings.
    inputs_.applyPictures(played_ + 1);
}

void GameWatch::restart()
{
    inputs_ = replay::ScriptInputs(script_);
    played_ = 0;
    restartPacing();
}

void GameWatch::setSpeed(int index)
{
    speed_ = std::clamp(index, 0, static_cast<int>(kWatchSpeeds.size()) - 1);
    restartPacing();
}

void GameWatch::restartPacing()
{
    sinceAnchor_ = 0;
}

void GameWatch::pace()
{
    // 80 ms a frame at 1/4x, 2.5 ms at 8x: the waits of a stretch at one
    // speed are whole milliseconds that add up to its frames' share, each
    // counted from the last frame's end as the game's are.
    const int quarters = kWatchSpeeds[static_cast<std::size_t>(speed_)];
    const auto dueAt = [quarters](std::int64_t k) { return k * kWatchFrameInterval * 4 / quarters; };
    ++sinceAnchor_;
    const auto wait = static_cast<std::int32_t>(dueAt(sinceAnchor_) - dueAt(sinceAnchor_ - 1));
    toolkit::waitTicks(lastTick, wait);
    lastTick = tickCount();
    if (sinceAnchor_ >= quarters) {
        sinceAnchor_ = 0;  // a whole number of milliseconds has passed
    }
}

void GameWatch::setPaused(bool paused)
{
    paused_ = paused;
    steps_ = 0;
    stepped_ = false;
    if (!paused) {
        restartPacing();
    }
}

bool GameWatch::holdsFrame()
{
    if (!paused_ || quiet) {
        return false;
    }
    if (steps_ > 0) {
        --steps_;
        stepped_ = true;
        return false;
    }
    return true;
}

namespace {

std::string clockText(std::int64_t frames)
{
    const std::int64_t centis = frames * 2;  // 20 ms a frame
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(centis / 6000),
                  static_cast<long long>(centis / 100 % 60), static_cast<long long>(centis % 100));
    return text;
}

}  // namespace

std::string GameWatch::title() const
{
    std::string title = "再生中";
    if (!claims_.date.empty()) {
        title += " " + claims_.date;
    }
    if (claims_.score) {
        title += " " + std::to_string(*claims_.score) + "点";
    }
    title += " — " + std::to_string(played_) + "/" + std::to_string(script_.frames) + " " + clockText(played_) + "/" +
             clockText(script_.frames);
    if (speed_ != kNormalWatchSpeed) {
        title += " " + watchSpeedName(speed_);
    }
    if (paused_) {
        title += " 一時停止";
    }
    return title;
}

void setGameToWatch(replay::ReplayScript script, WatchClaims claims, int speed)
{
    pendingWatch = PendingWatch{std::move(script), std::move(claims), speed};
}

std::unique_ptr<GameWatch> takeGameToWatch()
{
    if (!pendingWatch) {
        return nullptr;
    }
    auto watch = std::make_unique<GameWatch>(std::move(pendingWatch->script), std::move(pendingWatch->claims),
                                             pendingWatch->speed);
    pendingWatch.reset();
    return watch;
}

}  // namespace zekra
