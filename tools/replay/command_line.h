#pragma once
// The command line of zekra-replay, and its picture command.

#include <optional>
#include <string>

#include "tools/replay/replay_pictures.h"

namespace zekra::replay {

inline constexpr const char* kUsage =
    "usage: zekra-replay FILE [--pictures DIR [--buffers]] [--gif FILE] [--from F] [--to G]\n";

struct CommandLine {
    const char* file = nullptr;
    PictureRequest pictures;
    bool drawing = false;  // --pictures or --gif: pictures instead of the trace
};

// The arguments after the program's name; on a bad line, nothing and
// `error` says what is wrong.
std::optional<CommandLine> readCommandLine(int argc, char** argv, std::string& error);

// Draws the script's pictures as the line asks, on the offscreen platform,
// and reports on standard error; the program's exit status.
int writePicturesCommand(int argc, char** argv, const CommandLine& line, const ReplayScript& script);

}  // namespace zekra::replay
