#include "scores/score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/file_descriptor.h"
#include "platform/runtime/io_error.h"
#include "platform/runtime/own_file.h"
#include "scores/ranking.h"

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

// Closing is a checked step of its own: a write can fail only there.
void closeOrFail(FileDescriptor& file)
{
    if (!file.close()) {
        failWithErrno();
    }
}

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

// Opens the file for reading and writing, never through a link and only as
// a plain file of the player's (Difference 49). Difference 4: a missing file
// is created as an empty table (100 zero bytes) so that a first run can
// play; `created` says whether this call made it.
int openScoreFile(bool& created)
{
    created = false;
    const int folder = gameFolderHandle();
    int fd = openOwnFile(folder, kScoreFileName, O_RDWR);
    if (fd >= 0 || errno != ENOENT) {
        return fd;
    }
    fd = openOwnFile(folder, kScoreFileName, O_RDWR | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        return errno == EEXIST ? openOwnFile(folder, kScoreFileName, O_RDWR) : fd;
    }
    created = true;
    const RecordBytes empty{};
    if (!writeAllAt(fd, empty.data(), empty.size(), 0) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlinkat(folder, kScoreFileName, 0);
        errno = err;
        return -1;
    }
    return fd;
}

// What the file held when it was last read or written by this run: a save
// that finds it otherwise knows someone else changed it meanwhile.
struct DiskState {
    bool known = false;
    off_t size = 0;
    timespec modified{};
    RecordBytes bytes{};
    std::size_t got = 0;  // of the first 100 bytes, how many there were
};
DiskState onDisk;

// The entries this run added to the table, in order, as score and CP932 name.
std::vector<std::pair<std::int32_t, std::string>> newEntries;

// Reads the first 100 bytes; returns how many there were.
std::size_t readRecord(int fd, RecordBytes& bytes)
{
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return got;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return got;
}

void noteDiskState(int fd, const RecordBytes& bytes, std::size_t got)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        onDisk.known = false;
        return;
    }
    onDisk = {true, st.st_size, st.st_mtim, bytes, got};
}

bool sameAsNoted(const struct stat& st, const RecordBytes& bytes, std::size_t got)
{
    return onDisk.known && got == onDisk.got && st.st_size == onDisk.size &&
           st.st_mtim.tv_sec == onDisk.modified.tv_sec && st.st_mtim.tv_nsec == onDisk.modified.tv_nsec &&
           bytes == onDisk.bytes;
}

// Whether a name slot of `table` already holds this entry (a backup restored
// after this run saved it).
bool holdsEntry(const ScoreRecord& table, std::int32_t score, const std::string& name)
{
    for (std::size_t k = 0; k < 5; ++k) {
        const NameSlot& slot = table.hiName[k];
        const std::size_t length = std::min<std::size_t>(slot[0], 15);
        if (table.hiScore[k] == score && std::string(slot.begin() + 1, slot.begin() + 1 + length) == name) {
            return true;
        }
    }
    return false;
}

// Difference 50: a file changed on the disk since this run read it is
// read again, and this run's entries are ranked into it; one that cannot be
// read whole any more is left alone, and the save says so.
void mergeWithChangedFile(const struct stat& st, const RecordBytes& bytes, std::size_t got)
{
    if (got < kRecordSize) {
        throw std::runtime_error("VELKORA.dta was changed by another program and can no longer be read (" +
                                 std::to_string(st.st_size) + " bytes); it is left as it is");
    }
    ScoreRecord table = fromBytes(bytes);
    for (const auto& [score, name] : newEntries) {
        if (!holdsEntry(table, score, name)) {
            rankEntry(table, score, name);
        }
    }
    scoreRecord = table;
}

}  // namespace

void noteNewEntry(std::int32_t score, std::string nameBytes)
{
    newEntries.emplace_back(score, std::move(nameBytes));
}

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
    onDisk.known = false;
    newEntries.clear();
    bool created = false;
    FileDescriptor file(openScoreFile(created));
    if (file.get() < 0) {
        failWithErrno();
    }

    RecordBytes bytes{};
    errno = 0;
    const std::size_t got = readRecord(file.get(), bytes);
    scoreRecord = fromBytes(std::span(bytes.data(), got));
    if (got < bytes.size() && errno != 0) {
        failWithErrno();
    }
    // Difference 50: a short file is not a table; it is written only once
    // this run has made an entry.
    noteDiskState(file.get(), bytes, got);
    if (got < bytes.size()) {
        throw IoError(ioReadBeyondEnd);
    }
    scoreRecordLoaded = true;
    closeOrFail(file);
}

// Difference 5: the write overwrites bytes the file already has and is
// flushed to the disk before it returns, so it needs no new disk space and
// a single-sector update cannot be torn. A file shorter than a record first
// gets its space reserved; if that fails the file is put back to its old
// length.
void saveScores()
{
    bool created = false;
    FileDescriptor file(openScoreFile(created));
    if (file.get() < 0) {
        failWithErrno();
    }
    // Difference 4: a table that was never loaded (the file could not be
    // opened or read at start) would wipe the one on the disk, unless this
    // run has entries of its own to put in it.
    if (!scoreRecordLoaded && !created && newEntries.empty()) {
        closeOrFail(file);
        return;
    }

    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        failWithErrno();
    }
    if (!created) {
        RecordBytes current{};
        const std::size_t got = readRecord(file.get(), current);
        if (!sameAsNoted(info, current, got)) {
            mergeWithChangedFile(info, current, got);
        }
    }
    if (info.st_size < static_cast<off_t>(kRecordSize)) {
        const int err = ::posix_fallocate(file.get(), 0, static_cast<off_t>(kRecordSize));
        if (err != 0) {
            [[maybe_unused]] const int ignored = ::ftruncate(file.get(), info.st_size);
            throw IoError(IoError::codeForErrno(err));
        }
    }

    const RecordBytes bytes = toBytes(scoreRecord);
    if (!writeAllAt(file.get(), bytes.data(), bytes.size(), 0)) {
        failWithErrno();
    }
    if (::fsync(file.get()) != 0) {
        failWithErrno();
    }
    scoreRecordLoaded = true;
    noteDiskState(file.get(), bytes, bytes.size());
    closeOrFail(file);
}

}  // namespace zekra
