#include "scores/score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime/io_error.h"

namespace zekra {

ScoreRecord scoreRecord;
bool scoreRecordLoaded = false;

namespace {

constexpr std::size_t kNamesOffset = 20;
constexpr std::size_t kSlotSize = 16;

[[noreturn]] void failWithErrno()
{
    throw IoError(IoError::codeForErrno(errno));
}

// Owns an open descriptor; closing is a checked step of its own.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int fd() const { return fd_; }
    void close()
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            failWithErrno();
        }
    }

private:
    int fd_;
};

// Writes all of `bytes` at `offset`, riding over short writes and signals.
bool writeAllAt(int fd, const std::uint8_t* bytes, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, bytes, size, offset);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Opens the file for reading and writing. Difference 4: a missing file is
// created as an empty table (100 zero bytes) so that a first run can play;
// `created` says whether this call made it.
int openScoreFile(bool& created)
{
    created = false;
    int fd = ::open(kScoreFileName, O_RDWR | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) {
        return fd;
    }
    fd = ::open(kScoreFileName, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return errno == EEXIST ? ::open(kScoreFileName, O_RDWR | O_CLOEXEC) : fd;
    }
    created = true;
    const RecordBytes empty{};
    if (!writeAllAt(fd, empty.data(), empty.size(), 0) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(kScoreFileName);
        errno = err;
        return -1;
    }
    return fd;
}

}  // namespace

RecordBytes toBytes(const ScoreRecord& record)
{
    RecordBytes bytes{};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto value = static_cast<std::uint32_t>(record.hiScore[i]);
        for (std::size_t b = 0; b < 4; ++b) {
            bytes[i * 4 + b] = static_cast<std::uint8_t>(value >> (8 * b));
        }
        for (std::size_t b = 0; b < kSlotSize; ++b) {
            bytes[kNamesOffset + i * kSlotSize + b] = record.hiName[i][b];
        }
    }
    return bytes;
}

ScoreRecord fromBytes(std::span<const std::uint8_t> bytes)
{
    RecordBytes full{};
    for (std::size_t i = 0; i < bytes.size() && i < kRecordSize; ++i) {
        full[i] = bytes[i];
    }
    ScoreRecord record;
    for (std::size_t i = 0; i < 5; ++i) {
        std::uint32_t value = 0;
        for (std::size_t b = 0; b < 4; ++b) {
            value |= std::uint32_t{full[i * 4 + b]} << (8 * b);
        }
        record.hiScore[i] = static_cast<std::int32_t>(value);
        for (std::size_t b = 0; b < kSlotSize; ++b) {
            record.hiName[i][b] = full[kNamesOffset + i * kSlotSize + b];
        }
    }
    return record;
}

void loadScores()
{
    scoreRecordLoaded = false;
    bool created = false;
    OpenFile file(openScoreFile(created));
    if (file.fd() < 0) {
        failWithErrno();
    }

    RecordBytes bytes{};
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(file.fd(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            scoreRecord = fromBytes(std::span(bytes.data(), got));
            failWithErrno();
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    scoreRecord = fromBytes(std::span(bytes.data(), got));
    scoreRecordLoaded = true;
    if (got < bytes.size()) {
        throw IoError(ioReadBeyondEnd);
    }
    file.close();
}

// Difference 5: the write overwrites bytes the file already has and is
// flushed to the disk before it returns, so it needs no new disk space and
// a single-sector update cannot be torn. A file shorter than a record first
// gets its space reserved; if that fails the file is put back to its old
// length.
void saveScores()
{
    bool created = false;
    OpenFile file(openScoreFile(created));
    if (file.fd() < 0) {
        failWithErrno();
    }
    // Difference 4: a table that was never loaded (the file could not be
    // opened or read at start) would wipe the one on the disk.
    if (!scoreRecordLoaded && !created) {
        file.close();
        return;
    }

    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) {
        failWithErrno();
    }
    if (info.st_size < static_cast<off_t>(kRecordSize)) {
        const int err = ::posix_fallocate(file.fd(), 0, static_cast<off_t>(kRecordSize));
        if (err != 0) {
            [[maybe_unused]] const int ignored = ::ftruncate(file.fd(), info.st_size);
            throw IoError(IoError::codeForErrno(err));
        }
    }

    const RecordBytes bytes = toBytes(scoreRecord);
    if (!writeAllAt(file.fd(), bytes.data(), bytes.size(), 0)) {
        failWithErrno();
    }
    if (::fsync(file.fd()) != 0) {
        failWithErrno();
    }
    file.close();
}

}  // namespace zekra
