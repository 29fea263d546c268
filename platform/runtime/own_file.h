#pragma once
// Files the game writes in its folder are opened relative to that folder,
// opened once at start, never through a link, and used only when the open
// file is a plain file of this user's: another user who may write in the
// folder cannot point the game's writes at a file of the player's.

#include <sys/types.h>

namespace zekra {

// Keeps `folder` (an open handle on the game folder) for the rest of the
// run; until then files are opened relative to the current directory.
void holdGameFolder(int folder);

// The held game folder, or AT_FDCWD.
int gameFolderHandle();

// Opens `name` in `folder` with `flags` (and `mode` when creating), without
// following a link and without waiting on a FIFO, then checks the open
// file. Returns -1 with errno set when it cannot be opened, ELOOP when it is
// a link, EACCES when it is not a plain file or belongs to another user.
int openOwnFile(int folder, const char* name, int flags, mode_t mode = 0600);

}  // namespace zekra
