#pragma once
// The game's command line: --help, --version, --dir DIR, --lang ja|en,
// --watch FILE [--speed N], --scale N and --fullscreen.
// Read before any window exists, so that --help and --version work without
// a display.

#include <QString>
#include <QStringList>
#include <optional>

namespace zekra {

struct StartOptions {
    std::optional<QString> dir;       // --dir: play in this folder as it is
    std::optional<QString> language;  // --lang: "ja" or "en"
    std::optional<QString> watch;     // --watch: a replay file, made absolute
    std::optional<int> speed;         // --speed: the watch's speed, an index of kWatchSpeeds
    std::optional<int> scale;         // --scale: 1 to 6, for this run
    bool fullScreen = false;          // --fullscreen: start in fullscreen
};

struct CommandLine {
    // Set when the program ends here: --help or --version (status 0, text on
    // standard output) or a mistake (status 2, message and usage on
    // standard error).
    std::optional<int> exitStatus;
    QString output;
    StartOptions options;
};

// `arguments` starts with the program's own name, as argv does.
CommandLine readCommandLine(const QStringList& arguments);

// `arguments` (the program's own name first) without `option` and its value,
// given apart or after "=", for a new start of the program. The value of
// --dir is kept whatever it reads.
QStringList argumentsWithout(const QStringList& arguments, const QString& option);

// The languages the interface speaks, the first being the default.
inline const QStringList& interfaceLanguages()
{
    static const QStringList languages{QStringLiteral("ja"), QStringLiteral("en")};
    return languages;
}

}  // namespace zekra
