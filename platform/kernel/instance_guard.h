#pragma once
// Lets only one copy of the game run per user. The guard is an exclusive
// lock on a file in a directory that only this user can write; the system
// drops the lock with the process, however it ends.

#include <string>

namespace zekra {

enum class GuardOutcome {
    acquired,       // this copy holds the guard for the rest of its life
    heldByAnother,  // another copy is running: end silently
    unavailable,    // the guard could not be set up; run all the same
};

// Takes the guard named `name`. On success the lock is held, unclosed, until
// the process ends.
GuardOutcome acquireInstanceGuard(const std::string& name);

// The directory that holds the guard's lock file: $XDG_RUNTIME_DIR when it is
// set and is a directory owned by this user, else a private folder
// /tmp/zekra-<uid> (created with mode 0700; refused if someone else owns it).
// Empty when neither can be had.
std::string guardDirectory();

}  // namespace zekra
