#pragma once
// Reading a whole file the user named, only when it is a plain file of a
// bounded size: a FIFO, a device or a huge sparse file never holds the
// program up or fills its memory.

#include <cstddef>
#include <string>

namespace zekra {

enum class FileRefusal {
    none,
    cannotOpen,  // missing, or not ours to read
    notRegular,  // a folder, a FIFO, a device, a socket
    tooLarge,    // larger than the limit, at the open or while read
    cannotRead,
};

// Reads all of `path` into `text`, opened without waiting (a FIFO with no
// writer would hold the open), reading at most one byte past `limit`.
FileRefusal readRegularFile(const char* path, std::size_t limit, std::string& text);

}  // namespace zekra
