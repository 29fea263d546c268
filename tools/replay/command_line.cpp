/*
 * Turns the arguments of the replay tool into a CommandLine, or into one message saying what is
 * wrong. A Reader walks argv once, storing each option as it meets it, and only then checks how
 * the options fit together, so their order on the line does not matter. The first error ends the
 * walk and is the one reported. Options already met are kept in a set, which catches repeats and
 * tells a value that was given from a default.
 */
#include "tools/replay/command_line.h"

#include <set>
#include <string_view>

#include "world/replay/replay_file.h"

namespace zekra::replay {

namespace {

std::optional<std::int32_t> frameNumber(std::string_view text)
{
    // Ten digits are enough for 2147483647 and cannot overflow the 64-bit sum below. The length
    // counts leading zeros too: 0000000001 is 1, but one more zero in front is refused.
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

bool valued(std::string_view arg)
{
    return arg == "--pictures" || arg == "--gif" || arg == "--from" || arg == "--to" || arg == "--video" ||
           arg == "--scale" || arg == "--sounds";
}

bool isOption(std::string_view arg)
{
    return valued(arg) || arg == "--buffers" || arg == "--verify" || arg == "--lossless";
}

constexpr int kLargestScale = 8;

bool isVideoFile(std::string_view name)
{
    return name.ends_with(".webm") || name.ends_with(".mp4");
}

class Reader {
public:
    Reader(int argc, char** argv) : argc_(argc), argv_(argv) {}

    std::optional<CommandLine> read(std::string& error)
    {
        // take() gets i by reference and steps it past an option's value, so the loop sees only
        // options and file names.
        for (int i = 1; i < argc_ && error_.empty(); ++i) {
            take(i);
        }
        if (error_.empty()) {
            check();
        }
        if (!error_.empty()) {
            error = error_;
            return std::nullopt;
        }
        return line_;
    }

private:
    // One argument (and its value, which moves i on).
    void take(int& i)
    {
        const std::string_view arg = argv_[i];
        if (isOption(arg) && !seen_.insert(std::string(arg)).second) {
            error_ = std::string(arg) + " given twice";
            return;
        }
        // An empty value is refused because an empty folder, gif or video means that the option
        // was not given.
        if (valued(arg) && (i + 1 >= argc_ || *argv_[i + 1] == '\0')) {
            error_ = std::string(arg) + " needs a value";
            return;
        }
        if (arg == "--pictures") {
            line_.folder = argv_[++i];
        } else if (arg == "--gif") {
            line_.gif = argv_[++i];
        } else if (arg == "--video") {
            line_.video = argv_[++i];
        } else if (arg == "--sounds") {
            line_.sounds = argv_[++i];
        } else if (arg == "--scale") {
            // frameNumber() already refuses 0, signs and anything but digits, so only the upper
            // bound is left to test.
            const auto n = frameNumber(argv_[++i]);
            if (!n || *n > kLargestScale) {
                error_ = "--scale must be a whole number from 1 to " + std::to_string(kLargestScale);
                return;
            }
            line_.scale = *n;
        } else if (arg == "--lossless") {
            line_.lossless = true;
        } else if (arg == "--buffers") {
            line_.buffers = true;
        } else if (arg == "--verify") {
            line_.mode = Mode::verify;
        } else if (arg == "--from" || arg == "--to") {
            const auto n = frameNumber(argv_[++i]);
            if (!n) {
                error_ = std::string(arg) + " must be a frame number from 1 to 2147483647";
                return;
            }
            (arg == "--from" ? line_.from : line_.to) = *n;
        } else if (arg.starts_with("-")) {
            // A lone dash ends up here as well. A file whose name starts with a dash has to be
            // given with a path, as in ./-game.
            error_ = "unexpected argument " + printable(arg, 32);
        } else {
            line_.files.push_back(argv_[i]);
        }
    }

    void check()
    {
        const bool drawing = !line_.folder.empty() || !line_.gif.empty() || !line_.video.empty();
        // --scale 1 and --sounds . equal the defaults, so only seen_ can tell that they were
        // given.
        const bool videoOnly = seen_.contains("--scale") || line_.lossless || seen_.contains("--sounds");
        const bool range = seen_.contains("--from") || seen_.contains("--to");
        // Verifying may take several files and leaves line_.file null; the rules below are for the
        // modes that take exactly one.
        if (line_.mode == Mode::verify) {
            if (drawing || line_.buffers || range || videoOnly) {
                error_ = "--verify checks files: it takes no other option";
            } else if (line_.files.empty()) {
                error_ = "no replay file";
            }
            return;
        }
        if (line_.files.size() > 1) {
            error_ = "unexpected argument " + printable(line_.files[1], 32);
        } else if (line_.files.empty()) {
            error_ = "no replay file";
        } else if (line_.buffers && line_.folder.empty()) {
            error_ = "--buffers needs --pictures";
        } else if (range && !drawing) {
            error_ = "--from and --to choose pictures: give --pictures, --gif or --video";
        } else if (videoOnly && line_.video.empty()) {
            error_ = "--scale, --lossless and --sounds are for --video";
        } else if (!line_.video.empty() && !isVideoFile(line_.video)) {
            error_ = "--video writes a .webm or an .mp4 file";
        } else if (line_.lossless && !line_.video.ends_with(".webm")) {
            // Reached with an empty video never: the test for video-only options above has caught
            // that case.
            error_ = "--lossless writes WebM only: give a .webm file";
        } else if (line_.from > line_.to) {
            // With only one of the two given this cannot fail, since the defaults are 1 and the
            // largest number frameNumber() accepts.
            error_ = "--from is after --to";
        } else {
            // This points into argv, as the entries of files do, so argv must outlive the result.
            line_.file = line_.files.front();
            line_.mode = drawing ? Mode::pictures : Mode::trace;
        }
    }

    int argc_;
    char** argv_;
    CommandLine line_;
    std::set<std::string> seen_;
    std::string error_;
};

}  // namespace

std::optional<CommandLine> readCommandLine(int argc, char** argv, std::string& error)
{
    return Reader(argc, argv).read(error);
}

}  // namespace zekra::replay
