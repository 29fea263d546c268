// zekra-replay FILE: runs the play frames of a replay file headless and
// writes their trace to standard output.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "world/replay/replay_file.h"
#include "world/replay/replay_run.h"

namespace {

// Exit status when there is nothing to run: a wrong argument count, a file that can't be opened or
// read, or a parse error. A failed flush of the trace gives 1.
constexpr int kBadInput = 2;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zekra-replay FILE\n");
        return kBadInput;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "zekra-replay: cannot open %s\n", argv[1]);
        return kBadInput;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        std::fprintf(stderr, "zekra-replay: cannot read %s\n", argv[1]);
        return kBadInput;
    }
    const zekra::replay::ParseResult parsed = zekra::replay::parseReplay(text);
    // Checked before the script is used: after an error the script may be half filled. Nothing has
    // gone to standard output yet.
    if (parsed.error) {
        std::fprintf(stderr, "zekra-replay: %s: line %d: %s\n", argv[1], static_cast<int>(parsed.error->line),
                     parsed.error->message.c_str());
        return kBadInput;
    }
    zekra::replay::runReplay(parsed.script, stdout);
    // Pushes out what stdio still holds, so that a failure here shows in the exit status.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
