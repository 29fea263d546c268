#pragma once
// Lets only one copy of the game run per user and one per game folder. The
// guard is two exclusive locks on files that only this user can open, in
// folders that only this user can write: one per user, in the first usable
// of several places (the raise socket lives beside it), and one in the game
// folder itself, which every copy playing there takes whatever its
// environment. The system drops the locks with the process, however it ends.
// The guard is never silently off: when a lock cannot be taken safely the
// caller is told so.

#include <span>
#include <string>
#include <vector>

namespace zekra {

enum class GuardOutcome {
    acquired,       // this copy holds the guard for the rest of its life
    heldByAnother,  // another copy is running: end silently
    unavailable,    // no place could be taken safely: do not run unguarded
};

// A folder that may hold the lock.
struct GuardPlace {
    std::string directory;
    // A folder in a place others may write (/tmp): made with mode 0700 when
    // missing, and never reached through a link.
    bool makePrivate = false;
    // The folder the game plays in: its lock is always taken, besides the
    // per-user one (which falls back to it when no earlier place will do).
    bool gameFolder = false;
};

// A place passed over, and why.
struct GuardRefusal {
    std::string directory;
    std::string reason;
};

// Where the guard of a game in `gameFolder` may be, in order: the user's
// runtime folder ($XDG_RUNTIME_DIR, when set), the private folder
// /tmp/zekra-<uid>, and the game folder itself, beside the score file.
std::vector<GuardPlace> guardPlaces(const std::string& gameFolder);

// Takes the guard named `name` (the lock file is `name`.lock) in the first
// place that can be had, and then in the game folder's place too. A place is passed over when its folder is missing,
// not ours or writable by others, when its lock cannot be opened or created,
// is a link, or is not a plain file of ours that only we may open. A lock
// held by another copy ends the search. On success the lock is held,
// unclosed, until the process ends.
GuardOutcome acquireInstanceGuard(const std::string& name, std::span<const GuardPlace> places);

// The same over guardPlaces(gameFolder); the game folder is the current
// directory unless told otherwise.
GuardOutcome acquireInstanceGuard(const std::string& name, const std::string& gameFolder = ".");

// The folder of the lock that the last acquireInstanceGuard took or found
// held by another copy; empty before the first call and when none could be
// taken. When the game folder's lock is held by a copy started in another
// environment, the folder of that copy's per-user lock, as it noted in the
// game folder's lock.
std::string guardDirectory();

// Test seam: only the tests call this.
// The places the last acquireInstanceGuard passed over, in order.
const std::vector<GuardRefusal>& guardRefusals();

// Text for the user when the guard is unavailable: what is wrong, and each
// place with the reason it was passed over.
std::string guardUnavailableText(const std::string& name);

}  // namespace zekra
