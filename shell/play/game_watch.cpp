#include "shell/play/game_watch.h"

#include <QCoreApplication>

#include <cstdio>
#include <utility>

namespace zekra {

namespace {

std::optional<replay::ReplayScript> pendingWatch;

}  // namespace

WatchFile readWatchFile(const std::string& path)
{
    const std::string shown = replay::printable(path);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return {std::nullopt, "cannot open " + shown};
    }
    std::string text;
    char chunk[1 << 14];
    for (std::size_t got = 0; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        text.append(chunk, got);
    }
    const bool failed = std::ferror(file) != 0;  // a folder, say
    std::fclose(file);
    if (failed) {
        return {std::nullopt, "cannot read " + shown};
    }
    replay::ParseResult parsed = replay::parseReplay(text);
    if (parsed.error) {
        return {std::nullopt, shown + ": line " + std::to_string(parsed.error->line) + ": " + parsed.error->message};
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
    return QCoreApplication::translate("Watch", "記録したゲームを再生できません。") + QLatin1Char('\n') + line;
}

}  // namespace zekra
