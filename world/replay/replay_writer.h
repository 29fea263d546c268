#pragma once
// The text of a replay file, as the parser reads it back.

#include <string>
#include <string_view>

#include "world/replay/replay_file.h"

namespace zekra::replay {

// `comments` goes first as it is (each of its lines should start with
// "#"); then seed, frames, powerInterval, and the keys and powerIntervalFrom
// lines merged in frame order, one a line. Parsing the text gives the
// script back.
std::string formatReplay(const ReplayScript& script, std::string_view comments = {});

}  // namespace zekra::replay
