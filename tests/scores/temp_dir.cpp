/*
 * Reads and writes whole files as raw bytes and makes test patterns, leaving it to the tests to
 * notice a failed open.
 */
#include "tests/scores/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace zekra::test {

Bytes readFileBytes(const char* path)
{
    // A file that cannot be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const char* path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const char* path)
{
    struct stat info {};
    return ::stat(path, &info) == 0;
}

Bytes patternBytes(std::size_t size, std::uint8_t seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Starts 1, 8, 15 for seed 0; as 7 is odd, values repeat only after 256 bytes.
        bytes[i] = static_cast<std::uint8_t>(i * 7 + seed + 1);
    }
    return bytes;
}

}  // namespace zekra::test
