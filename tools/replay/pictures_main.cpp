// zekra-replay-pictures: the picture half of zekra-replay, which hands it
// its whole command line when pictures are asked for, so that the trace
// never loads the toolkit. Draws the frames with the game's own drawing on
// the offscreen platform.

#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "platform/raster/font_faces.h"
#include "tools/replay/command_line.h"
#include "tools/replay/replay_input.h"
#include "tools/replay/replay_pictures.h"

namespace {

using namespace zekra::replay;

QtMessageHandler defaultHandler = nullptr;

// Only what would end the program: the platform's notes at start-up (a
// missing runtime folder, say) mean nothing for pictures written to files.
void onlyFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && defaultHandler != nullptr) {
        defaultHandler(type, context, message);
    }
}

PictureRequest requestOf(const CommandLine& line)
{
    PictureRequest request;
    request.folder = QString::fromLocal8Bit(line.folder.c_str());
    request.buffers = line.buffers;
    request.gif = QString::fromLocal8Bit(line.gif.c_str());
    request.video = VideoRequest{line.video, line.scale, line.lossless, line.sounds};
    request.from = line.from;
    request.to = line.to;
    return request;
}

int writePictures(const CommandLine& line, const ReplayScript& script)
{
    try {
        const PictureResult result = writeReplayPictures(script, requestOf(line));
        if (result.chosen == 0) {
            std::fprintf(stderr, "zekra-replay: %s: no play frame from %d on (the replay ends at frame %d)\n",
                         printable(line.file).c_str(), static_cast<int>(line.from), static_cast<int>(result.lastFrame));
            return kBadInput;
        }
    } catch (const PictureError& e) {
        std::fprintf(stderr, "zekra-replay: %s\n", printable(e.what()).c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string usageError;
    const auto line = readCommandLine(argc, argv, usageError);
    if (!line || line->mode != Mode::pictures) {
        std::fprintf(stderr, "zekra-replay: %s\n%s", line ? "no --pictures or --gif" : usageError.c_str(), kUsage);
        return kBadInput;
    }
    const ReplayInput input = readReplay(line->file);
    if (input.problem) {
        std::fprintf(stderr, "zekra-replay: %s\n", input.problem->c_str());
        return kBadInput;
    }
    // No window is ever shown: the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(onlyFatal);
    const QGuiApplication app(argc, argv);
    qInstallMessageHandler(defaultHandler);
    zekra::installFontSubstitutions();
    return writePictures(*line, input.script);
}
