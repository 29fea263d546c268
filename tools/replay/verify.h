#pragma once
// zekra-replay --verify: plays recorded games headless and checks that each
// ends as its opening lines claim (its score and its play frames).

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zekra::replay {

struct Verdict {
    int status = 0;    // 0 holds, 1 does not, 2 no replay or no claim
    std::string line;  // "F: ok 2630 in 5770 frames", without the line break
};

// One file, in this process.
Verdict verifyReplay(const char* path);

// Every file, on up to `workers` processes of their own (the world is one
// per process); one line per file to out in the order given. The exit
// status: the worst of the files'.
int verifyReplays(const std::vector<const char*>& files, std::FILE* out, int workers);

// The cores this process may run on.
int usableCores();

}  // namespace zekra::replay
