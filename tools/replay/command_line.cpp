#include "tools/replay/command_line.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/raster/font_faces.h"
#include "world/replay/replay_file.h"

namespace zekra::replay {

namespace {

std::optional<std::int32_t> frameNumber(std::string_view text)
{
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 2147483647) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

constexpr int kBadInput = 2;

QtMessageHandler defaultHandler = nullptr;

// Only what would end the program: the platform's notes at start-up (a
// missing runtime folder, say) mean nothing for pictures written to files.
void onlyFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && defaultHandler != nullptr) {
        defaultHandler(type, context, message);
    }
}

}  // namespace

int writePicturesCommand(int argc, char** argv, const CommandLine& line, const ReplayScript& script)
{
    // No window is ever shown: the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(onlyFatal);
    const QGuiApplication app(argc, argv);
    qInstallMessageHandler(defaultHandler);
    installFontSubstitutions();
    try {
        const PictureResult result = writeReplayPictures(script, line.pictures);
        if (result.chosen == 0) {
            std::fprintf(stderr, "zekra-replay: %s: no play frame from %d on (the replay ends at frame %d)\n",
                         printable(line.file).c_str(), static_cast<int>(line.pictures.from), static_cast<int>(result.lastFrame));
            return kBadInput;
        }
    } catch (const PictureError& e) {
        std::fprintf(stderr, "zekra-replay: %s\n", printable(e.what()).c_str());
        return 1;
    }
    return 0;
}

std::optional<CommandLine> readCommandLine(int argc, char** argv, std::string& error)
{
    CommandLine line;
    bool range = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool valued = arg == "--pictures" || arg == "--gif" || arg == "--from" || arg == "--to";
        if (valued && (i + 1 >= argc || *argv[i + 1] == '\0')) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        if (arg == "--pictures") {
            line.pictures.folder = QString::fromLocal8Bit(argv[++i]);
            line.drawing = true;
        } else if (arg == "--gif") {
            line.pictures.gif = QString::fromLocal8Bit(argv[++i]);
            line.drawing = true;
        } else if (arg == "--buffers") {
            line.pictures.buffers = true;
        } else if (arg == "--from" || arg == "--to") {
            const auto n = frameNumber(argv[++i]);
            if (!n) {
                error = std::string(arg) + " must be a frame number from 1 to 2147483647";
                return std::nullopt;
            }
            (arg == "--from" ? line.pictures.from : line.pictures.to) = *n;
            range = true;
        } else if (arg.starts_with("-") || line.file != nullptr) {
            error = "unexpected argument " + printable(arg, 32);
            return std::nullopt;
        } else {
            line.file = argv[i];
        }
    }
    if (line.file == nullptr) {
        error = "no replay file";
    } else if (line.pictures.buffers && line.pictures.folder.isEmpty()) {
        error = "--buffers needs --pictures";
    } else if (range && !line.drawing) {
        error = "--from and --to choose pictures: give --pictures or --gif";
    } else if (line.pictures.from > line.pictures.to) {
        error = "--from is after --to";
    } else {
        return line;
    }
    return std::nullopt;
}

}  // namespace zekra::replay
