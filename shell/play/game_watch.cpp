#include "shell/play/game_watch.h"

#include <QCoreApplication>

#include "shell/desktop/reason_texts.h"

#include <cstdio>
#include <utility>

namespace zekra {

namespace {

std::optional<replay::ReplayScript> pendingWatch;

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
    return {std::move(parsed.script), {}};
}

GameWatch::GameWatch(replay::ReplayScript script) : script_(std::move(script)), inputs_(script_) {}

void GameWatch::beforeMove()
{
    inputs_.apply(played_ + 1);
}

void setGameToWatch(replay::ReplayScript script)
{
    pendingWatch = std::move(script);
}

std::unique_ptr<GameWatch> takeGameToWatch()
{
    if (!pendingWatch) {
        return nullptr;
    }
    auto watch = std::make_unique<GameWatch>(std::move(*pendingWatch));
    pendingWatch.reset();
    return watch;
}

QString unplayableWatchBox(const QString& line)
{
    return QCoreApplication::translate("Watch", "記録したゲームを再生できません。") + QLatin1Char('\n') +
           reasonInInterfaceLanguage(line);
}

}  // namespace zekra
