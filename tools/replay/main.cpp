// zekra-replay FILE: runs the play frames of a replay file headless and
// writes their trace to standard output; --verify checks recorded games'
// claims. Neither loads the toolkit: with --pictures or --gif the program
// hands the whole command line to its picture program, which draws the
// frames as the window would, without a display.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/replay/command_line.h"
#include "tools/replay/replay_input.h"
#include "tools/replay/verify.h"
#include "world/replay/replay_run.h"

namespace {

constexpr const char* kPictureProgram = "zekra-replay-pictures";

// The picture program beside this one.
std::string pictureProgram()
{
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        return kPictureProgram;
    }
    std::string path(self, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + kPictureProgram;
}

int drawPictures(char** argv)
{
    const std::string program = pictureProgram();
    argv[0] = const_cast<char*>(program.c_str());
    ::execv(program.c_str(), argv);
    std::fprintf(stderr, "zekra-replay: cannot start %s: %s\n", zekra::replay::printable(program).c_str(),
                 std::strerror(errno));
    return 1;
}

int writeTrace(const char* path)
{
    const zekra::replay::ReplayInput input = zekra::replay::readReplay(path);
    if (input.problem) {
        std::fprintf(stderr, "zekra-replay: %s\n", input.problem->c_str());
        return zekra::replay::kBadInput;
    }
    zekra::replay::runReplay(input.script, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace zekra::replay;
    std::string usageError;
    const auto line = readCommandLine(argc, argv, usageError);
    if (!line) {
        std::fprintf(stderr, "zekra-replay: %s\n%s", usageError.c_str(), kUsage);
        return kBadInput;
    }
    switch (line->mode) {
    case Mode::pictures: return drawPictures(argv);
    case Mode::verify: {
        const int status = verifyReplays(line->files, stdout, usableCores());
        return std::fflush(stdout) == 0 ? status : std::max(status, 1);
    }
    case Mode::trace: break;
    }
    return writeTrace(line->file);
}
