#pragma once
// The record the folder of recorded games keeps of what this program wrote
// there: each game's file with its inode and length, in the order written,
// and each temporary file before it is written. Only files so recorded, and
// still the same plain files of this user's, are ever removed.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zekra {

inline constexpr const char* kReplayRecordName = ".recorded";

struct RecordedFile {
    bool partial = false;  // a temporary file, noted before it was written
    std::string name;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
};

// The record in the folder open as `folder`: read whole, added to a line at
// a time, and rewritten whole (under a temporary name, then renamed).
class ReplayRecord {
public:
    explicit ReplayRecord(int folder) : folder_(folder) {}

    // The lines, oldest first; an unreadable record is empty.
    std::vector<RecordedFile> read() const;
    // Appends one line; false when it could not be written.
    bool add(const RecordedFile& file) const;
    bool rewrite(const std::vector<RecordedFile>& files) const;

    // Whether `file` names, in the folder, the very plain file of this
    // user's that was recorded (a partial one: any plain file of ours).
    bool stillOurs(const RecordedFile& file) const;
    // The inode and size of a written file, as its line records it.
    bool describe(const std::string& name, RecordedFile& file) const;

private:
    int folder_;
};

}  // namespace zekra
