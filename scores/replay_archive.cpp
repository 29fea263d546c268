#include "scores/replay_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/runtime/own_file.h"
#include "scores/replay_keeping.h"
#include "scores/replay_record.h"

namespace zekra {

namespace fs = std::filesystem;

namespace {

// Ours alone: a user's own files in the folder are never removed.
// Whether `text` from `at` begins with `count` decimal digits; moves past them.
bool skipDigits(std::string_view text, std::size_t& at, std::size_t count)
{
    for (std::size_t end = at + count; at < end; ++at) {
        if (at >= text.size() || text[at] < '0' || text[at] > '9') {
            return false;
        }
    }
    return true;
}

bool skipChar(std::string_view text, std::size_t& at, char c)
{
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

// Ours alone: a user's own files in the folder are never removed. The names
// are "YYYYMMDD-HHMMSS-mmm.replay", with "-N" before ".replay" when a name
// was taken.
bool isGameFileName(const std::string& name)
{
    constexpr std::string_view suffix = ".replay";
    if (!name.ends_with(suffix)) {
        return false;
    }
    const std::string_view stem = std::string_view(name).substr(0, name.size() - suffix.size());
    std::size_t at = 0;
    if (!skipDigits(stem, at, 8) || !skipChar(stem, at, '-') || !skipDigits(stem, at, 6) || !skipChar(stem, at, '-') ||
        !skipDigits(stem, at, 3)) {
        return false;
    }
    if (at == stem.size()) {
        return true;
    }
    if (!skipChar(stem, at, '-') || !skipDigits(stem, at, 1)) {
        return false;
    }
    while (at < stem.size() && skipDigits(stem, at, 1)) {
    }
    return at == stem.size();
}

std::string baseName(std::chrono::system_clock::time_point when)
{
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(when);
    const auto millis = duration_cast<milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    std::snprintf(text + n, sizeof text - n, "-%03d", static_cast<int>(millis < 0 ? 0 : millis));
    return text;
}

// Writes all of `text` to a new file in `folder` and flushes it to the disk.
void writeNewFile(int folder, const std::string& name, const std::string& text)
{
    const int fd = openOwnFile(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), name);
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw std::system_error(error, std::generic_category(), name);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        throw std::system_error(errno, std::generic_category(), name);
    }
}

// Difference 51: replays/ is used only as a folder of the player's, never
// through a link, so that the removals stay inside it.
int openReplayFolder(const fs::path& folder, std::string& why)
{
    const int parent = gameFolderHandle();
    if (::mkdirat(parent, folder.c_str(), 0755) != 0 && errno != EEXIST) {
        why = std::strerror(errno);
        return -1;
    }
    const int fd = ::openat(parent, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ELOOP || errno == ENOTDIR ? "it is a link or not a folder" : std::strerror(errno);
        return -1;
    }
    return fd;
}

// A folder others may write in, or another user's, could have its files
// swapped for links or for files of theirs between our looks.
bool privateFolder(int folder, std::string& why)
{
    struct stat st {};
    if (::fstat(folder, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        why = "it belongs to another user or others may write in it";
        return false;
    }
    return true;
}

std::string openingAt(int folder, const std::string& name)
{
    std::string text(2048, '\0');
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return {};
    }
    const ssize_t n = ::read(fd, text.data(), text.size());
    ::close(fd);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

// The games in the folder, oldest first (their names are their start times).
std::vector<StoredGame> storedGames(const fs::path& folder)
{
    std::vector<StoredGame> games;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (isGameFileName(name) && it->symlink_status(error).type() == fs::file_type::regular) {
            games.push_back({name, std::nullopt});
        }
    }
    std::sort(games.begin(), games.end(),
              [](const StoredGame& a, const StoredGame& b) { return a.fileName < b.fileName; });
    for (StoredGame& game : games) {
        game.summary = readSummary(openingAt(AT_FDCWD, (folder / game.fileName).string()));
    }
    return games;
}

}  // namespace

std::string localDateText(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
    return text;
}

ReplayArchive::ReplayArchive(fs::path folder, std::FILE* complaints)
    : folder_(std::move(folder)), complaints_(complaints)
{
    std::string why;
    folderFd_ = openReplayFolder(folder_, why);
    if (folderFd_ >= 0) {
        // Only whether a file can be made here: nothing is flushed to the
        // disk, which would hold the window's start up for a journal commit.
        const std::string probe = ".probe-" + std::to_string(::getpid());
        const int fd = openOwnFile(folderFd_, probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            ::close(fd);
            ::unlinkat(folderFd_, probe.c_str(), 0);
            recording_ = privateFolder(folderFd_, why);
        } else {
            why = std::generic_category().message(errno);
        }
    }
    if (!recording_) {
        complain("games are not recorded: cannot write in " + folder_.string() + "/: " + why);
        return;
    }
    removeCutShortFiles();
}

ReplayArchive::~ReplayArchive()
{
    wait();
    if (folderFd_ >= 0) {
        ::close(folderFd_);
    }
}

// Difference 52: only the temporary files this program noted before
// writing them, still plain files of ours; a player's own .tmp stays.
void ReplayArchive::removeCutShortFiles()
{
    const ReplayRecord record(folderFd_);
    std::vector<RecordedFile> files = record.read();
    bool anyPartial = false;
    for (const RecordedFile& file : files) {
        if (file.partial) {
            anyPartial = true;
            if (record.stillOurs(file)) {
                ::unlinkat(folderFd_, file.name.c_str(), 0);
            }
        }
    }
    if (anyPartial) {
        std::erase_if(files, [](const RecordedFile& file) { return file.partial; });
        record.rewrite(files);
    }
}

void ReplayArchive::save(std::string text, std::chrono::system_clock::time_point started, const ScoreRecord& table)
{
    if (!recording_) {
        return;
    }
    wait();
    try {
        pending_ = std::async(std::launch::async, [this, text, started, table] { write(text, started, table); });
    } catch (const std::system_error&) {
        write(text, started, table);  // no thread to be had: written here and now
    }
}

void ReplayArchive::wait()
{
    if (pending_.valid()) {
        pending_.get();
    }
}

void ReplayArchive::write(const std::string& text, std::chrono::system_clock::time_point started,
                          const ScoreRecord& table)
{
    const ReplayRecord record(folderFd_);
    std::string name;
    try {
        const std::string base = baseName(started);
        name = base + ".replay";
        struct stat st {};
        for (int n = 2; ::fstatat(folderFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0; ++n) {
            name = base + "-" + std::to_string(n) + ".replay";
        }
        // Whole or not at all: a kill in the middle leaves only the .tmp,
        // noted first, which the next run removes.
        const std::string partial = name + ".tmp";
        if (!record.add({true, partial})) {
            throw std::system_error(errno, std::generic_category(), kReplayRecordName);
        }
        writeNewFile(folderFd_, partial, text);
        if (::renameat(folderFd_, partial.c_str(), folderFd_, name.c_str()) != 0) {
            throw std::system_error(errno, std::generic_category(), name);
        }
        RecordedFile written;
        if (!record.describe(name, written) || !record.add(written)) {
            throw std::system_error(errno, std::generic_category(), kReplayRecordName);
        }
    } catch (const std::exception& e) {
        // A file cut short by a full disk goes at once.
        if (const RecordedFile partial{true, name + ".tmp"}; !name.empty() && record.stillOurs(partial)) {
            ::unlinkat(folderFd_, partial.name.c_str(), 0);
        }
        complain(std::string("a game could not be recorded: ") + e.what());
        return;
    }
    letGamesGo(name, table);
}

// Difference 51: the games go by the order this program wrote them in, as
// its record says, never by their names against the clock.
void ReplayArchive::letGamesGo(const std::string& newest, const ScoreRecord& table)
{
    const ReplayRecord record(folderFd_);
    std::vector<RecordedFile> files;
    for (RecordedFile& file : record.read()) {
        std::erase_if(files, [&file](const RecordedFile& older) { return older.name == file.name; });
        if (record.stillOurs(file)) {
            files.push_back(std::move(file));
        }
    }
    std::vector<StoredGame> games;
    std::vector<std::size_t> lineOf;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].partial) {
            games.push_back({files[i].name, readSummary(openingAt(folderFd_, files[i].name))});
            lineOf.push_back(i);
        }
    }
    const std::vector<bool> kept = keptGames(games, table);
    std::vector<bool> goes(files.size(), false);
    for (std::size_t g = 0; g < games.size(); ++g) {
        if (!kept[g] && games[g].fileName != newest) {
            ::unlinkat(folderFd_, games[g].fileName.c_str(), 0);
            goes[lineOf[g]] = true;
        }
    }
    std::vector<RecordedFile> left;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!goes[i]) {
            left.push_back(files[i]);
        }
    }
    record.rewrite(left);
}

std::array<std::optional<fs::path>, 5> tableGamesIn(const fs::path& folder, const ScoreRecord& table)
{
    std::array<std::optional<fs::path>, 5> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return files;
    }
    const std::vector<StoredGame> games = storedGames(folder);
    const auto places = gamesOfTable(games, table);
    for (std::size_t k = 0; k < 5; ++k) {
        if (places[k]) {
            files[k] = folder / games[*places[k]].fileName;
        }
    }
    return files;
}

std::array<std::optional<fs::path>, 5> ReplayArchive::filesOfTable(const ScoreRecord& table)
{
    wait();
    return tableGamesIn(folder_, table);
}

void ReplayArchive::complain(const std::string& line)
{
    if (complained_.exchange(true) || complaints_ == nullptr) {
        return;
    }
    std::fprintf(complaints_, "zekra: %s\n", line.c_str());
    std::fflush(complaints_);
}

}  // namespace zekra
