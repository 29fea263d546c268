/*
 * Reads and then parses a file; the first step that fails puts its reason in problem and returns
 * with script still empty.
 */
#include "tools/replay/replay_input.h"

#include <utility>

namespace zekra::replay {

ReplayInput readReplay(const char* path)
{
    ReplayInput input;
    const std::string shown = printable(path);
    if (auto problem = readReplayFile(path, input.text)) {
        input.problem = std::move(problem);
        return input;
    }
    // The text stays in the result because verifyReplay reads the claim from it.
    ParseResult parsed = parseReplay(input.text);
    if (parsed.error) {
        input.problem = shown + ": line " + std::to_string(parsed.error->line) + ": " + parsed.error->message;
        return input;
    }
    input.script = std::move(parsed.script);
    return input;
}

}  // namespace zekra::replay
