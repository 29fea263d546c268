#include "shell/play/game_watch.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/kernel/tick_counter.h"
#include "platform/toolkit/application.h"
#include "scores/replay_keeping.h"
#include "shell/desktop/reason_texts.h"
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
        return {std::nullopt, std::move(*problem), {}};
    }
    replay::ParseResult parsed = replay::parseReplay(text);
    if (parsed.error) {
        return {std::nullopt,
                replay::printable(path) + ": line " + std::to_string(parsed.error->line) + ": " + parsed.error->message,
                {}};
    }
    WatchClaims claims;
    if (const auto summary = readSummary(text)) {
        claims = {summary->date, summary->score};
    }
    return {std::move(parsed.script), {}, std::move(claims)};
}

GameWatch::GameWatch(replay::ReplayScript script, WatchClaims claims, int speed)
    : script_(std::move(script)), claims_(std::move(claims)), inputs_(script_), speed_(speed)
{
}

void GameWatch::beforeMove()
{
    inputs_.apply(played_ + 1);
    // The pictures as the game showed them, when the recording keeps them
    // (it then has the star field's seed); an older one is shown with the
    // window's own settings.
    if (script_.pictures.stars) {
        inputs_.applyPictures(played_ + 1);
    }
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
    const std::uint32_t due = lastTick + static_cast<std::uint32_t>(wait);
    toolkit::waitTicks(lastTick, wait);
    // A frame on time is stamped with the moment it was due, so that the
    // stretch keeps its pace exactly; a late one with the time it ended.
    const std::uint32_t now = tickCount();
    lastTick = tickDiff(now, due) < wait ? due : now;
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

std::string watchClock(std::int64_t frames)
{
    const std::int64_t centis = frames * 2;  // 20 ms a frame
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(centis / 6000),
                  static_cast<long long>(centis / 100 % 60), static_cast<long long>(centis % 100));
    return text;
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

QString unplayableWatchBox(const QString& line)
{
    return QCoreApplication::translate("Watch", "記録したゲームを再生できません。") + QLatin1Char('\n') +
           reasonInInterfaceLanguage(line);
}

}  // namespace zekra
