#include "tools/replay/replay_input.h"

#include <cstdio>

namespace zekra::replay {

namespace {

enum class ReadResult { ok, cannotOpen, cannotRead };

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

ReplayInput readReplay(const char* path)
{
    ReplayInput input;
    const std::string shown = printable(path);
    switch (readWhole(path, input.text)) {
    case ReadResult::cannotOpen: input.problem = "cannot open " + shown; return input;
    case ReadResult::cannotRead: input.problem = "cannot read " + shown; return input;
    case ReadResult::ok: break;
    }
    ParseResult parsed = parseReplay(input.text);
    if (parsed.error) {
        input.problem = shown + ": line " + std::to_string(parsed.error->line) + ": " + parsed.error->message;
        return input;
    }
    input.script = std::move(parsed.script);
    return input;
}

}  // namespace zekra::replay
