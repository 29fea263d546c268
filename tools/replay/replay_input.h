#pragma once
// A replay file read and parsed, or the line that says why it is none.

#include <optional>
#include <string>

#include "world/replay/replay_file.h"

namespace zekra::replay {

struct ReplayInput {
    std::string text;                    // the whole file
    ReplayScript script;                 // when no `problem`
    std::optional<std::string> problem;  // "cannot open F", "F: line 3: ..."
};

// Reads and parses the file at path; a folder or a device that fails to
// read is no replay.
ReplayInput readReplay(const char* path);

}  // namespace zekra::replay
