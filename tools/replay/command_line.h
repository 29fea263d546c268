#pragma once
// The command line of zekra-replay. Qt-free: the trace and the checks of
// recorded games run without the toolkit; only pictures load it.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zekra::replay {

inline constexpr const char* kUsage =
    "usage: zekra-replay FILE [--pictures DIR [--buffers]] [--gif FILE] [--from F] [--to G]\n"
    "       zekra-replay FILE --video OUT.webm|OUT.mp4 [--scale N] [--lossless] [--sounds DIR] [--from F] [--to G]\n"
    "       zekra-replay --verify FILE...\n";

// Exit status for a bad command line or a file that is no replay.
inline constexpr int kBadInput = 2;

enum class Mode { trace, pictures, verify };

struct CommandLine {
    Mode mode = Mode::trace;
    const char* file = nullptr;      // trace and pictures
    std::vector<const char*> files;  // --verify
    std::string folder;              // --pictures; none when empty
    bool buffers = false;
    std::string gif;           // --gif; none when empty
    std::string video;         // --video; none when empty
    int scale = 1;             // --scale: the video's pixels in whole blocks
    bool lossless = false;     // --lossless: the video's pictures exactly
    std::string sounds = ".";  // --sounds: where bgm.mid and the effects are
    std::int32_t from = 1;
    std::int32_t to = std::numeric_limits<std::int32_t>::max();
};

// The arguments after the program's name; on a bad line, nothing and
// `error` says what is wrong.
std::optional<CommandLine> readCommandLine(int argc, char** argv, std::string& error);

}  // namespace zekra::replay
