#include "shell/desktop/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "shell/desktop/program_scale.h"

namespace zekra {

namespace {

constexpr const char* kProgram = "zekra";

QString usageOf(const QCommandLineParser& parser)
{
    // The parser names the program by the application object, which does
    // not exist yet (or, in a test, is another program).
    const QString text = parser.helpText();
    const qsizetype firstLineEnd = text.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: %1 [options]").arg(QLatin1String(kProgram)) + text.mid(firstLineEnd);
}

}  // namespace

// Difference 18: the original took no arguments at all.
CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A small arcade shooter: steer with the cursor keys or the keypad, fire with Space."));
    // Our own help option: the parser's adds --help-all for options of the
    // toolkit that this program does not take on its command line.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption dir(QStringLiteral("dir"),
                                 QStringLiteral("Play in DIR: the score file, music and effects are read and written "
                                                "there, and nothing is copied into it (--dir . plays in the current "
                                                "folder). Default: $XDG_DATA_HOME/zekra."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  QStringLiteral("Interface language of this run: ja (Japanese) or en (English). "
                                                 "Without it, the language chosen in the options menu (at first "
                                                 "Japanese)."),
                                  QStringLiteral("LANG"));
    const QCommandLineOption watch(QStringLiteral("watch"),
                                   QStringLiteral("Play the recorded game FILE in the window (games are recorded in "
                                                  "replays/ in the game folder): the keys do not steer, P pauses, the "
                                                  "End button (Alt+E) or the close box stops it. Nothing is recorded and the BEST 5 "
                                                  "table is left alone."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("Show the whole program N times larger in this run, N from 1 to 6 "
                                                  "(it multiplies the desktop's own scale). Without it, the scale "
                                                  "chosen in the options menu (at first 1)."),
                                   QStringLiteral("N"));
    const QCommandLineOption fullScreen(QStringLiteral("fullscreen"),
                                        QStringLiteral("Start in fullscreen (F11 switches back to the window)."));
    parser.addOptions({help, version, dir, lang, watch, scale, fullScreen});

    CommandLine result;
    const auto mistake = [&](const QString& message) {
        result.exitStatus = 2;
        result.output = QStringLiteral("%1: %2\n").arg(QLatin1String(kProgram), message) + usageOf(parser);
        return result;
    };
    if (!parser.parse(arguments)) {
        return mistake(parser.errorText());
    }
    if (parser.isSet(help)) {
        result.exitStatus = 0;
        result.output = usageOf(parser);
        return result;
    }
    if (parser.isSet(version)) {
        result.exitStatus = 0;
        result.output = QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QStringLiteral(ZEKRA_VERSION));
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return mistake(QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
    }
    if (parser.isSet(dir)) {
        if (parser.value(dir).isEmpty()) {
            return mistake(QStringLiteral("--dir needs a folder."));
        }
        result.options.dir = parser.value(dir);
    }
    if (parser.isSet(watch)) {
        if (parser.value(watch).isEmpty()) {
            return mistake(QStringLiteral("--watch needs a file."));
        }
        // Named from where the program was started, before it moves to the game folder.
        result.options.watch = QFileInfo(parser.value(watch)).absoluteFilePath();
    }
    if (parser.isSet(lang)) {
        const QString value = parser.value(lang);
        if (!interfaceLanguages().contains(value)) {
            return mistake(QStringLiteral("unknown language '%1' (ja or en).").arg(value));
        }
        result.options.language = value;
    }
    if (parser.isSet(scale)) {
        bool ok = false;
        const int value = parser.value(scale).toInt(&ok);
        if (!ok || value < smallestScale || value > largestScale) {
            return mistake(QStringLiteral("--scale needs a whole number from %1 to %2, not '%3'.")
                               .arg(smallestScale)
                               .arg(largestScale)
                               .arg(parser.value(scale)));
        }
        result.options.scale = value;
    }
    result.options.fullScreen = parser.isSet(fullScreen);
    return result;
}

}  // namespace zekra
