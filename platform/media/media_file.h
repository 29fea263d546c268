#pragma once
// Reading a music or effect file. Difference 27: only a regular file,
// opened without blocking (a FIFO or a device never holds the program up),
// and never more than a few MiB, far beyond any real tune or effect.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace zekra::media {

inline constexpr std::size_t mediaFileLimit = 4 * 1024 * 1024;

// What tells one version of a file from another.
struct FileStamp {
    std::int64_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& other) const
    {
        return size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// An open media file that passed the checks: regular, within the limit.
class MediaFile {
public:
    // Nothing when the file is missing, is no regular file, or is larger
    // than the limit; `why` then says which (empty for a missing file).
    static std::optional<MediaFile> open(const char* name, std::string* why = nullptr);

    MediaFile(MediaFile&& other) noexcept;
    MediaFile& operator=(MediaFile&&) = delete;
    ~MediaFile();

    const FileStamp& stamp() const { return stamp_; }

    // The whole content, or nothing when it cannot be read or turns out
    // larger than the limit (a file still growing); reads at most one byte
    // past the limit.
    std::optional<std::vector<std::uint8_t>> read();

private:
    MediaFile(int fd, FileStamp stamp) : fd_(fd), stamp_(stamp) {}

    int fd_;
    FileStamp stamp_;
};

// Difference 55: says on the standard error that the music or effect file
// `name` is refused and why, once a run for each file and reason.
void sayRefused(const std::string& name, const std::string& why);

}  // namespace zekra::media
