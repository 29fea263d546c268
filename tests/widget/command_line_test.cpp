// The command line as a table: what each argument list starts, prints or
// refuses, with its exit status.

#include <gtest/gtest.h>

#include <QDir>
#include <optional>
#include <vector>

#include "shell/desktop/command_line.h"

namespace zekra {
namespace {

struct LineCase {
    const char* name;
    std::vector<const char*> arguments;  // after the program's name
    std::optional<int> status;           // nullopt: the game starts
    const char* printed;                 // a piece of the printed text
    std::optional<const char*> dir;
    std::optional<const char*> language;
    std::optional<const char*> watch = std::nullopt;  // as the program names it, absolute
    std::optional<int> scale = std::nullopt;
    bool fullScreen = false;
    std::optional<int> speed = std::nullopt;  // an index of kWatchSpeeds
};

const std::vector<LineCase>& lineCases()
{
    static const std::vector<LineCase> cases{
        {"none", {}, std::nullopt, "", std::nullopt, std::nullopt},
        {"help", {"--help"}, 0, "--lang <LANG>", std::nullopt, std::nullopt},
        {"shortHelp", {"-h"}, 0, "Usage: zekra [options]", std::nullopt, std::nullopt},
        {"helpWins", {"--dir", "/x", "--help"}, 0, "--dir <DIR>", std::nullopt, std::nullopt},
        {"version", {"--version"}, 0, "zekra " ZEKRA_VERSION "\n", std::nullopt, std::nullopt},
        {"shortVersion", {"-v"}, 0, "zekra " ZEKRA_VERSION, std::nullopt, std::nullopt},
        {"dir", {"--dir", "somewhere"}, std::nullopt, "", "somewhere", std::nullopt},
        {"dirEquals", {"--dir=."}, std::nullopt, "", ".", std::nullopt},
        {"english", {"--lang", "en"}, std::nullopt, "", std::nullopt, "en"},
        {"japanese", {"--lang=ja"}, std::nullopt, "", std::nullopt, "ja"},
        {"both", {"--lang", "en", "--dir", "/tmp/z"}, std::nullopt, "", "/tmp/z", "en"},
        {"unknownOption", {"--fullscreen-please"}, 2, "Unknown option 'fullscreen-please'", std::nullopt, std::nullopt},
        {"unknownLanguage", {"--lang", "fr"}, 2, "unknown language 'fr'", std::nullopt, std::nullopt},
        {"languageCase", {"--lang", "EN"}, 2, "unknown language 'EN'", std::nullopt, std::nullopt},
        {"missingValue", {"--dir"}, 2, "Missing value after '--dir'", std::nullopt, std::nullopt},
        {"emptyDir", {"--dir="}, 2, "--dir needs a folder", std::nullopt, std::nullopt},
        {"positional", {"bgm.mid"}, 2, "unexpected argument 'bgm.mid'", std::nullopt, std::nullopt},
        {"toolkitOption", {"-platform", "xcb"}, 2, "Unknown option", std::nullopt, std::nullopt},
        {"helpNamesWatch", {"--help"}, 0, "--watch <FILE>", std::nullopt, std::nullopt},
        {"watchAbsolute",
         {"--watch", "/r/game.replay"},
         std::nullopt,
         "",
         std::nullopt,
         std::nullopt,
         "/r/game.replay"},
        {"watchRelative",
         {"--watch=replays/a.replay", "--dir", "/g"},
         std::nullopt,
         "",
         "/g",
         std::nullopt,
         "@/replays/a.replay"},
        {"watchMissingFile", {"--watch"}, 2, "Missing value after '--watch'", std::nullopt, std::nullopt},
        {"watchEmpty", {"--watch="}, 2, "--watch needs a file", std::nullopt, std::nullopt},
        {"scale", {"--scale", "2"}, std::nullopt, "", std::nullopt, std::nullopt, std::nullopt, 2},
        {"scaleEquals", {"--scale=6"}, std::nullopt, "", std::nullopt, std::nullopt, std::nullopt, 6},
        {"scaleOne", {"--scale", "1"}, std::nullopt, "", std::nullopt, std::nullopt, std::nullopt, 1},
        {"scaleTooLarge",
         {"--scale", "7"},
         2,
         "--scale needs a whole number from 1 to 6, not '7'",
         std::nullopt,
         std::nullopt},
        {"scaleZero", {"--scale=0"}, 2, "not '0'", std::nullopt, std::nullopt},
        {"scaleFraction", {"--scale", "1.5"}, 2, "not '1.5'", std::nullopt, std::nullopt},
        {"scaleWord", {"--scale", "big"}, 2, "not 'big'", std::nullopt, std::nullopt},
        {"scaleMissing", {"--scale"}, 2, "Missing value after '--scale'", std::nullopt, std::nullopt},
        {"fullscreen",
         {"--fullscreen"},
         std::nullopt,
         "",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         true},
        {"everything",
         {"--fullscreen", "--scale", "3", "--lang", "en"},
         std::nullopt,
         "",
         std::nullopt,
         "en",
         std::nullopt,
         3,
         true},
        {"helpNamesScale", {"--help"}, 0, "--scale <N>", std::nullopt, std::nullopt},
        {"helpNamesSpeed", {"--help"}, 0, "--speed <N>", std::nullopt, std::nullopt},
        {"speedQuarter",
         {"--watch", "/r/a.replay", "--speed", "1/4"},
         std::nullopt,
         "",
         std::nullopt,
         std::nullopt,
         "/r/a.replay",
         std::nullopt,
         false,
         0},
        {"speedEight",
         {"--speed=8", "--watch", "/r/a.replay"},
         std::nullopt,
         "",
         std::nullopt,
         std::nullopt,
         "/r/a.replay",
         std::nullopt,
         false,
         5},
        {"speedUnknown",
         {"--watch", "/r/a.replay", "--speed", "3"},
         2,
         "--speed needs 1/4, 1/2, 1, 2, 4 or 8, not '3'",
         std::nullopt,
         std::nullopt},
        {"speedWithoutWatch", {"--speed", "2"}, 2, "--speed is for --watch", std::nullopt, std::nullopt},
        {"helpNamesFullscreen", {"--help"}, 0, "--fullscreen", std::nullopt, std::nullopt},
    };
    return cases;
}

class CommandLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineCases, StartsPrintsOrRefuses)
{
    const LineCase& c = GetParam();
    QStringList arguments{QStringLiteral("/usr/games/zekra")};
    for (const char* argument : c.arguments) {
        arguments << QString::fromUtf8(argument);
    }
    const CommandLine line = readCommandLine(arguments);
    EXPECT_EQ(line.exitStatus, c.status);
    EXPECT_TRUE(line.output.contains(QString::fromUtf8(c.printed))) << line.output.toStdString();
    if (c.status == 2) {
        // A mistake says what was wrong, then shows the usage.
        EXPECT_TRUE(line.output.startsWith(QStringLiteral("zekra: "))) << line.output.toStdString();
        EXPECT_TRUE(line.output.contains(QStringLiteral("Usage: zekra [options]")));
    }
    if (!c.status) {
        EXPECT_TRUE(line.output.isEmpty());
    }
    const auto text = [](const std::optional<QString>& v) {
        return v ? std::optional(v->toStdString()) : std::nullopt;
    };
    EXPECT_EQ(text(line.options.dir), c.dir ? std::optional<std::string>(*c.dir) : std::nullopt);
    EXPECT_EQ(text(line.options.language), c.language ? std::optional<std::string>(*c.language) : std::nullopt);
    // "@" stands for the folder the program was started in.
    std::optional<std::string> watch;
    if (c.watch) {
        watch = QString::fromUtf8(*c.watch).replace(QStringLiteral("@"), QDir::currentPath()).toStdString();
    }
    EXPECT_EQ(text(line.options.watch), watch);
    EXPECT_EQ(line.options.scale, c.scale);
    EXPECT_EQ(line.options.speed, c.speed);
    EXPECT_EQ(line.options.fullScreen, c.fullScreen);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineCases, ::testing::ValuesIn(lineCases()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zekra
