// zekra-replay FILE: runs the play frames of a replay file headless and
// writes their trace to standard output; with --pictures or --gif it draws
// them as the window would, without a display, instead.

#include <cstdio>
#include <string>

#include "tools/replay/command_line.h"
#include "world/replay/replay_file.h"
#include "world/replay/replay_run.h"

namespace {

constexpr int kBadInput = 2;

enum class ReadResult { ok, cannotOpen, cannotRead };

// The whole file; a folder or a device that fails to read is no replay.
ReadResult readWhole(const char* path, std::string& text)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return ReadResult::cannotOpen;
    }
    char chunk[1 << 14];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? ReadResult::cannotRead : ReadResult::ok;
}

}  // namespace

int main(int argc, char** argv)
{
    using zekra::replay::printable;
    std::string usageError;
    const auto line = zekra::replay::readCommandLine(argc, argv, usageError);
    if (!line) {
        std::fprintf(stderr, "zekra-replay: %s\n%s", usageError.c_str(), zekra::replay::kUsage);
        return kBadInput;
    }
    const char* path = line->file;
    const std::string shownPath = printable(path);
    std::string text;
    switch (readWhole(path, text)) {
    case ReadResult::cannotOpen:
        std::fprintf(stderr, "zekra-replay: cannot open %s\n", shownPath.c_str());
        return kBadInput;
    case ReadResult::cannotRead:
        std::fprintf(stderr, "zekra-replay: cannot read %s\n", shownPath.c_str());
        return kBadInput;
    case ReadResult::ok:
        break;
    }
    const zekra::replay::ParseResult parsed = zekra::replay::parseReplay(text);
    if (parsed.error) {
        std::fprintf(stderr, "zekra-replay: %s: line %d: %s\n", shownPath.c_str(), static_cast<int>(parsed.error->line),
                     parsed.error->message.c_str());
        return kBadInput;
    }
    if (line->drawing) {
        return zekra::replay::writePicturesCommand(argc, argv, *line, parsed.script);
    }
    zekra::replay::runReplay(parsed.script, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
