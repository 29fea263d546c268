#include "scores/replay_archive.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "scores/replay_keeping.h"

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
    if (!skipDigits(stem, at, 8) || !skipChar(stem, at, '-') || !skipDigits(stem, at, 6) ||
        !skipChar(stem, at, '-') || !skipDigits(stem, at, 3)) {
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

bool isCutShortFileName(const std::string& name)
{
    return name.ends_with(".tmp") && isGameFileName(name.substr(0, name.size() - 4));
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

// Writes all of `text` to a new file and flushes it to the disk.
void writeNewFile(const fs::path& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), path.string());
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
            throw std::system_error(error, std::generic_category(), path.string());
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        throw std::system_error(errno, std::generic_category(), path.string());
    }
}

std::string openingOf(const fs::path& path)
{
    std::string text(2048, '\0');
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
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
    std::sort(games.begin(), games.end(), [](const StoredGame& a, const StoredGame& b) {
        return a.fileName < b.fileName;
    });
    for (StoredGame& game : games) {
        game.summary = readSummary(openingOf(folder / game.fileName));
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
    try {
        fs::create_directory(folder_);
        const fs::path probe = folder_ / (".probe-" + std::to_string(::getpid()));
        writeNewFile(probe, {});
        fs::remove(probe);
        recording_ = true;
    } catch (const std::system_error& e) {
        const std::error_code& code = e.code();
        complain("games are not recorded: cannot write in " + folder_.string() + "/: " + code.message());
        return;
    }
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        if (isCutShortFileName(it->path().filename().string())) {
            fs::remove(it->path(), error);
        }
    }
}

ReplayArchive::~ReplayArchive()
{
    wait();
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
    fs::path path;
    try {
        const std::string base = baseName(started);
        path = folder_ / (base + ".replay");
        for (int n = 2; fs::exists(fs::symlink_status(path)); ++n) {
            path = folder_ / (base + "-" + std::to_string(n) + ".replay");
        }
        // Whole or not at all: a kill in the middle leaves only the .tmp,
        // which the next run removes.
        const fs::path partial = path.string() + ".tmp";
        writeNewFile(partial, text);
        fs::rename(partial, path);
    } catch (const std::exception& e) {
        complain(std::string("a game could not be recorded: ") + e.what());
        return;
    }
    const std::vector<StoredGame> games = storedGames(folder_);
    const std::vector<bool> kept = keptGames(games, table);
    for (std::size_t i = 0; i < games.size(); ++i) {
        if (!kept[i]) {
            std::error_code error;
            fs::remove(folder_ / games[i].fileName, error);
        }
    }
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
