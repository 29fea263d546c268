/*
 * Turns the argument list into a CommandLine: either start options, or an exit status with the
 * text to print. readCommandLine parses first, then lets help or version end the run, refuses
 * stray arguments, and has readPlaces and then readLooks check the values. The first mistake found
 * ends the reading and comes back with the usage text. argumentsWithout works apart from the
 * parser, on the raw list.
 */
#include "shell/desktop/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "shell/desktop/program_scale.h"
#include "shell/desktop/watch_speed.h"

namespace zekra {

namespace {

constexpr const char* kProgram = "zekra";

QString usageOf(const QCommandLineParser& parser)
{
    // The parser names the program by the application object, which does
    // not exist yet (or, in a test, is another program).
    const QString text = parser.helpText();
    // Cuts off the parser's own first line but keeps its newline, so the rest of the help text
    // follows directly on the line written here.
    const qsizetype firstLineEnd = text.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: %1 [options]").arg(QLatin1String(kProgram)) + text.mid(firstLineEnd);
}

// The options the program takes, and the parser that knows them.
struct Options {
    // Our own help option: the parser's adds --help-all for options of the
    // toolkit that this program does not take on its command line.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};
    QCommandLineOption dir{QStringLiteral("dir"),
                           QStringLiteral("Play in DIR: the score file, music and effects are read and written "
                                          "there, and nothing is copied into it (--dir . plays in the current "
                                          "folder). Default: $XDG_DATA_HOME/zekra."),
                           QStringLiteral("DIR")};
    QCommandLineOption lang{QStringLiteral("lang"),
                            QStringLiteral("Interface language of this run: ja (Japanese) or en (English). "
                                           "Without it, the language chosen in the options menu (at first "
                                           "Japanese)."),
                            QStringLiteral("LANG")};
    QCommandLineOption watch{QStringLiteral("watch"),
                             QStringLiteral("Play the recorded game FILE in the window (games are recorded in "
                                            "replays/ in the game folder): the keys do not steer, P pauses, the "
                                            "End button (Alt+E) or the close box stops it. Nothing is "
                                            "recorded and the BEST 5 table is left alone."),
                             QStringLiteral("FILE")};
    QCommandLineOption speed{QStringLiteral("speed"),
                             QStringLiteral("With --watch: start the watch at speed N, one of 1/4, 1/2, 1, 2, 4 "
                                            "and 8 (+ and - change it, Space pauses, Right and Left step a "
                                            "paused watch, Home starts it again)."),
                             QStringLiteral("N")};
    QCommandLineOption scale{QStringLiteral("scale"),
                             QStringLiteral("Show the whole program N times larger in this run, N from 1 to 6 "
                                            "(it multiplies the desktop's own scale). Without it, the scale "
                                            "chosen in the options menu (at first 1)."),
                             QStringLiteral("N")};
    QCommandLineOption fullScreen{QStringLiteral("fullscreen"),
                                  QStringLiteral("Start in fullscreen (F11 switches back to the window).")};
    QCommandLineParser parser;

    Options()
    {
        parser.setApplicationDescription(
            QStringLiteral("A small arcade shooter: steer with the cursor keys or the keypad, fire with Space."));
        // An option has to be listed here as well as declared above, since the readers ask the
        // parser about it.
        parser.addOptions({help, version, dir, lang, watch, speed, scale, fullScreen});
    }
};

using Mistake = std::optional<QString>;

// --dir and --watch: each needs a value; the file to watch is named from
// where the program was started, before it moves to the game folder.
Mistake readPlaces(const Options& o, StartOptions& options)
{
    // A repeated option counts with its last value, so `--dir a --dir b` gives b. The empty check
    // catches `--dir=`, which the parser itself accepts.
    if (o.parser.isSet(o.dir)) {
        if (o.parser.value(o.dir).isEmpty()) {
            return QStringLiteral("--dir needs a folder.");
        }
        options.dir = o.parser.value(o.dir);
    }
    if (o.parser.isSet(o.watch)) {
        if (o.parser.value(o.watch).isEmpty()) {
            return QStringLiteral("--watch needs a file.");
        }
        options.watch = QFileInfo(o.parser.value(o.watch)).absoluteFilePath();
    }
    // This has to come after --watch is read, because it tests `options.watch`. The order on the
    // command line does not matter: `--speed 2 --watch f` passes, while `--speed 2` alone is
    // refused. A speed that is not understood is reported before a missing --watch.
    if (o.parser.isSet(o.speed)) {
        const auto speed = watchSpeedOf(o.parser.value(o.speed).toStdString());
        if (!speed) {
            return QStringLiteral("--speed needs 1/4, 1/2, 1, 2, 4 or 8, not '%1'.").arg(o.parser.value(o.speed));
        }
        if (!options.watch) {
            return QStringLiteral("--speed is for --watch.");
        }
        options.speed = *speed;
    }
    return std::nullopt;
}

// --lang, --scale and --fullscreen.
Mistake readLooks(const Options& o, StartOptions& options)
{
    if (o.parser.isSet(o.lang)) {
        const QString value = o.parser.value(o.lang);
        if (!interfaceLanguages().contains(value)) {
            return QStringLiteral("unknown language '%1' (ja or en).").arg(value);
        }
        options.language = value;
    }
    if (o.parser.isSet(o.scale)) {
        bool ok = false;
        const int value = o.parser.value(o.scale).toInt(&ok);
        // `toInt` clears `ok` for text such as "1.5" or "2x"; both bounds are allowed. The typed
        // text is filled in last, so a "%1" inside it is not taken for a placeholder.
        if (!ok || value < smallestScale || value > largestScale) {
            return QStringLiteral("--scale needs a whole number from %1 to %2, not '%3'.")
                .arg(smallestScale)
                .arg(largestScale)
                .arg(o.parser.value(o.scale));
        }
        options.scale = value;
    }
    options.fullScreen = o.parser.isSet(o.fullScreen);
    return std::nullopt;
}

// --help or --version: the program ends here with its text.
std::optional<CommandLine> endsHere(const Options& o)
{
    CommandLine result;
    // Help is tested first and so wins when both are given.
    if (o.parser.isSet(o.help)) {
        result.exitStatus = 0;
        result.output = usageOf(o.parser);
        return result;
    }
    if (o.parser.isSet(o.version)) {
        result.exitStatus = 0;
        result.output = QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QStringLiteral(ZEKRA_VERSION));
        return result;
    }
    return std::nullopt;
}

CommandLine mistake(const Options& o, const QString& message)
{
    CommandLine result;
    result.exitStatus = 2;
    // The two-argument `arg` fills both places in one pass, so a "%1" in the message, which can
    // quote what the user typed, stays as it is.
    result.output = QStringLiteral("%1: %2\n").arg(QLatin1String(kProgram), message) + usageOf(o.parser);
    return result;
}

}  // namespace

// Drops `option` in both spellings, with its value as the next argument or joined by "=", and
// keeps element 0, the program name. With option --lang, {zekra, --lang, en, --dir, --lang,
// --lang=ja} becomes {zekra, --dir, --lang}: the second --lang is the folder's name and survives.
QStringList argumentsWithout(const QStringList& arguments, const QString& option)
{
    const QString joined = option + QLatin1Char('=');
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // This test must precede the one for `option`, or a folder named like the option would be
        // removed together with the argument after it.
        if (i > 0 && argument == QLatin1String("--dir") && i + 1 < arguments.size()) {
            kept << argument << arguments[++i];  // its value, whatever it reads
            continue;
        }
        if (i > 0 && argument == option) {
            ++i;  // its value goes too
            continue;
        }
        if (i > 0 && argument.startsWith(joined)) {
            continue;
        }
        kept << argument;
    }
    return kept;
}

// Difference 18: the original took no arguments at all.
CommandLine readCommandLine(const QStringList& arguments)
{
    Options o;
    // `parse` only reports a bad option, where `process` would print and exit by itself. It runs
    // before the help test, so --help beside an unknown option still gives the mistake, with
    // status 2.
    if (!o.parser.parse(arguments)) {
        return mistake(o, o.parser.errorText());
    }
    // Comes before the values are checked, so `--help --scale 99` shows the help instead of
    // complaining about 99.
    if (auto ended = endsHere(o)) {
        return *ended;
    }
    if (!o.parser.positionalArguments().isEmpty()) {
        return mistake(o, QStringLiteral("unexpected argument '%1'.").arg(o.parser.positionalArguments().constFirst()));
    }
    CommandLine result;
    // mistake() builds a new result, so options half filled by a failed read do not reach the
    // caller.
    if (const Mistake wrong = readPlaces(o, result.options)) {
        return mistake(o, *wrong);
    }
    if (const Mistake wrong = readLooks(o, result.options)) {
        return mistake(o, *wrong);
    }
    return result;
}

}  // namespace zekra
