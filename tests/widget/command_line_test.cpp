// The command line as a table: what each argument list starts, prints or
// refuses, with its exit status.

#include <gtest/gtest.h>

#include <QDir>
#include <optional>
#include <vector>

#include "shell/desktop/command_line.h"

namespace zekra {
namespace {

// Each row pairs one argument list with the whole outcome expected of it, and the parameterised
// test puts the program's path in front, calls readCommandLine once and compares status, output
// and every option. A field that a row leaves out is still checked, against its default: with no
// .dir, the result must hold no folder. The status also picks further checks, since nullopt
// demands empty output and 2 demands the "zekra: " prefix together with the usage text. Rows share
// no state, so their order is free.
struct LineCase {
    const char* name;
    // Designated initialisers must follow the order in which the fields are declared here,
    // whatever order the arguments have: the row "both" passes --lang first but names .dir before
    // .language. A new field therefore decides where rows may mention it.
    std::vector<const char*> arguments;        // after the program's name
    std::optional<int> status = std::nullopt;  // nullopt: the game starts
    const char* printed = "";                  // a piece of the printed text
    std::optional<const char*> dir = std::nullopt;
    std::optional<const char*> language = std::nullopt;
    std::optional<const char*> watch = std::nullopt;  // as the program names it, absolute
    std::optional<int> scale = std::nullopt;
    bool fullScreen = false;
    // The index follows the list in the refusal message, 1/4, 1/2, 1, 2, 4, 8: "1/4" gives 0 and
    // "8" gives 5.
    std::optional<int> speed = std::nullopt;  // an index of kWatchSpeeds
};

// The table is a local static, built on the first call, so it is ready whenever GoogleTest asks
// for the rows.
const std::vector<LineCase>& lineCases()
{
    // Rows that end with a status expect every option to be unset, even one given correctly before
    // the mistake: "helpWins" passes --dir /x and "speedUnknown" a good --watch, yet neither value
    // may appear in the result. "watchRelative" also gives --dir /g to show that a relative replay
    // is resolved against the starting folder and not against --dir.
    static const std::vector<LineCase> cases{
        {.name = "none", .arguments = {}},
        {.name = "help", .arguments = {"--help"}, .status = 0, .printed = "--lang <LANG>"},
        {.name = "shortHelp", .arguments = {"-h"}, .status = 0, .printed = "Usage: zekra [options]"},
        {.name = "helpWins", .arguments = {"--dir", "/x", "--help"}, .status = 0, .printed = "--dir <DIR>"},
        {.name = "version", .arguments = {"--version"}, .status = 0, .printed = "zekra " ZEKRA_VERSION "\n"},
        {.name = "shortVersion", .arguments = {"-v"}, .status = 0, .printed = "zekra " ZEKRA_VERSION},
        {.name = "dir", .arguments = {"--dir", "somewhere"}, .dir = "somewhere"},
        {.name = "dirEquals", .arguments = {"--dir=."}, .dir = "."},
        {.name = "english", .arguments = {"--lang", "en"}, .language = "en"},
        {.name = "japanese", .arguments = {"--lang=ja"}, .language = "ja"},
        {.name = "both", .arguments = {"--lang", "en", "--dir", "/tmp/z"}, .dir = "/tmp/z", .language = "en"},
        {.name = "unknownOption",
         .arguments = {"--fullscreen-please"},
         .status = 2,
         .printed = "Unknown option 'fullscreen-please'"},
        {.name = "unknownLanguage", .arguments = {"--lang", "fr"}, .status = 2, .printed = "unknown language 'fr'"},
        {.name = "languageCase", .arguments = {"--lang", "EN"}, .status = 2, .printed = "unknown language 'EN'"},
        {.name = "missingValue", .arguments = {"--dir"}, .status = 2, .printed = "Missing value after '--dir'"},
        {.name = "emptyDir", .arguments = {"--dir="}, .status = 2, .printed = "--dir needs a folder"},
        {.name = "positional", .arguments = {"bgm.mid"}, .status = 2, .printed = "unexpected argument 'bgm.mid'"},
        {.name = "toolkitOption", .arguments = {"-platform", "xcb"}, .status = 2, .printed = "Unknown option"},
        {.name = "helpNamesWatch", .arguments = {"--help"}, .status = 0, .printed = "--watch <FILE>"},
        {.name = "watchAbsolute", .arguments = {"--watch", "/r/game.replay"}, .watch = "/r/game.replay"},
        {.name = "watchRelative",
         .arguments = {"--watch=replays/a.replay", "--dir", "/g"},
         .dir = "/g",
         .watch = "@/replays/a.replay"},
        {.name = "watchMissingFile", .arguments = {"--watch"}, .status = 2, .printed = "Missing value after '--watch'"},
        {.name = "watchEmpty", .arguments = {"--watch="}, .status = 2, .printed = "--watch needs a file"},
        {.name = "scale", .arguments = {"--scale", "2"}, .scale = 2},
        {.name = "scaleEquals", .arguments = {"--scale=6"}, .scale = 6},
        {.name = "scaleOne", .arguments = {"--scale", "1"}, .scale = 1},
        {.name = "scaleTooLarge",
         .arguments = {"--scale", "7"},
         .status = 2,
         .printed = "--scale needs a whole number from 1 to 6, not '7'"},
        {.name = "scaleZero", .arguments = {"--scale=0"}, .status = 2, .printed = "not '0'"},
        {.name = "scaleFraction", .arguments = {"--scale", "1.5"}, .status = 2, .printed = "not '1.5'"},
        {.name = "scaleWord", .arguments = {"--scale", "big"}, .status = 2, .printed = "not 'big'"},
        {.name = "scaleMissing", .arguments = {"--scale"}, .status = 2, .printed = "Missing value after '--scale'"},
        {.name = "fullscreen", .arguments = {"--fullscreen"}, .fullScreen = true},
        {.name = "everything",
         .arguments = {"--fullscreen", "--scale", "3", "--lang", "en"},
         .language = "en",
         .scale = 3,
         .fullScreen = true},
        {.name = "helpNamesScale", .arguments = {"--help"}, .status = 0, .printed = "--scale <N>"},
        {.name = "helpNamesSpeed", .arguments = {"--help"}, .status = 0, .printed = "--speed <N>"},
        {.name = "speedQuarter",
         .arguments = {"--watch", "/r/a.replay", "--speed", "1/4"},
         .watch = "/r/a.replay",
         .speed = 0},
        {.name = "speedEight",
         .arguments = {"--speed=8", "--watch", "/r/a.replay"},
         .watch = "/r/a.replay",
         .speed = 5},
        {.name = "speedUnknown",
         .arguments = {"--watch", "/r/a.replay", "--speed", "3"},
         .status = 2,
         .printed = "--speed needs 1/4, 1/2, 1, 2, 4 or 8, not '3'"},
        {.name = "speedWithoutWatch", .arguments = {"--speed", "2"}, .status = 2, .printed = "--speed is for --watch"},
        {.name = "helpNamesFullscreen", .arguments = {"--help"}, .status = 0, .printed = "--fullscreen"},
    };
    return cases;
}

// The fixture adds nothing of its own; it only ties the test body to the table through its
// parameter type.
class CommandLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineCases, StartsPrintsOrRefuses)
{
    const LineCase& c = GetParam();
    // The list begins with the program's path, as an application's own argument list does, so the
    // rows hold only what follows it.
    QStringList arguments{QStringLiteral("/usr/games/zekra")};
    for (const char* argument : c.arguments) {
        arguments << QString::fromUtf8(argument);
    }
    const CommandLine line = readCommandLine(arguments);
    // Both sides are optionals, so a row that starts the game fails on any status at all, 0
    // included.
    EXPECT_EQ(line.exitStatus, c.status);
    // The match is a case-sensitive piece of the output, which lets several help rows each look
    // for one option in the same long text.
    EXPECT_TRUE(line.output.contains(QString::fromUtf8(c.printed))) << line.output.toStdString();
    if (c.status == 2) {
        // A mistake says what was wrong, then shows the usage.
        EXPECT_TRUE(line.output.startsWith(QStringLiteral("zekra: "))) << line.output.toStdString();
        EXPECT_TRUE(line.output.contains(QStringLiteral("Usage: zekra [options]")));
    }
    // This asks whether the optional is empty, not whether the status is zero. The help and
    // version rows hold 0, so they skip this check and may print.
    if (!c.status) {
        EXPECT_TRUE(line.output.isEmpty());
    }
    // Turns the text into std::string, which GoogleTest prints readably on failure, and keeps
    // nullopt apart from a value that is present.
    const auto text = [](const std::optional<QString>& v) {
        return v ? std::optional(v->toStdString()) : std::nullopt;
    };
    // The row's pointer is made a std::string first, so that the characters are compared and not
    // two addresses.
    EXPECT_EQ(text(line.options.dir), c.dir ? std::optional<std::string>(*c.dir) : std::nullopt);
    EXPECT_EQ(text(line.options.language), c.language ? std::optional<std::string>(*c.language) : std::nullopt);
    // "@" stands for the folder the program was started in.
    std::optional<std::string> watch;
    if (c.watch) {
        // Started in /tmp/run, "@/replays/a.replay" becomes "/tmp/run/replays/a.replay"; a path
        // without the mark passes through unchanged.
        watch = QString::fromUtf8(*c.watch).replace(QStringLiteral("@"), QDir::currentPath()).toStdString();
    }
    EXPECT_EQ(text(line.options.watch), watch);
    EXPECT_EQ(line.options.scale, c.scale);
    EXPECT_EQ(line.options.speed, c.speed);
    EXPECT_EQ(line.options.fullScreen, c.fullScreen);
}

// The row's name becomes the end of the test's name, as in
// Cases/CommandLineCases.StartsPrintsOrRefuses/scaleZero. GoogleTest wants these names unique and
// made of letters, digits and underscores, so no spaces or hyphens in .name.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineCases, ::testing::ValuesIn(lineCases()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zekra
