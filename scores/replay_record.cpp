/*
 * Keeps a text list of replay files in an already open folder, one line for each note, so that a
 * file can be checked against it before it is removed. A file still being written is noted by name
 * alone, a finished one with its inode number and size. Adding appends, so one name can have
 * several lines, returned in the order they were added. Rewriting puts a new list in place of the
 * old one.
 */
#include "scores/replay_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>

#include "platform/runtime/own_file.h"

namespace zekra {

namespace {

constexpr const char* kNewRecordName = ".recorded.new";
constexpr std::size_t kLongestRecord = 1 << 20;  // far beyond 50 games and the table's

// Names go in unquoted, so one with a space would not read back: parse splits on spaces.
std::string lineOf(const RecordedFile& file)
{
    if (file.partial) {
        return "partial " + file.name + "\n";
    }
    return "game " + file.name + " " + std::to_string(file.inode) + " " + std::to_string(file.size) + "\n";
}

bool numberOf(std::string_view text, std::uint64_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// Only our own names: no folder separators, no hidden names.
bool plainName(std::string_view name)
{
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos;
}

bool parse(std::string_view line, RecordedFile& file)
{
    std::vector<std::string_view> words;
    // Running up to and including the line's end makes a trailing space yield an empty last word,
    // so "partial a " has three words and is refused.
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t space = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, space - at));
        at = space + 1;
    }
    if (words.size() == 2 && words[0] == "partial" && plainName(words[1])) {
        file = {true, std::string(words[1])};
        return true;
    }
    // The name is taken only when the word count is right, as words[1] may not exist. The file may
    // be part filled when this returns false.
    file = {false, std::string(words.size() == 4 ? words[1] : std::string_view{})};
    return words.size() == 4 && words[0] == "game" && plainName(words[1]) && numberOf(words[2], file.inode) &&
           numberOf(words[3], file.size);
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes counts as a failure, since trying again could loop for ever.
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::vector<RecordedFile> ReplayRecord::read() const
{
    std::vector<RecordedFile> files;
    const int fd = openOwnFile(folder_, kReplayRecordName, O_RDONLY);
    if (fd < 0) {
        return files;
    }
    std::string text;
    char buffer[8192];
    // The limit is tested before each read, so the text can pass it by less than one buffer. A
    // read error ends the loop and keeps what came before.
    for (ssize_t n; text.size() < kLongestRecord && (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    std::string_view rest(text);
    // Only lines closed by a newline count, so a last line cut short is ignored.
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
        RecordedFile file;
        if (parse(rest.substr(0, end), file)) {
            files.push_back(std::move(file));
        }
    }
    return files;
}

bool ReplayRecord::add(const RecordedFile& file) const
{
    const int fd = openOwnFile(folder_, kReplayRecordName, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) {
        return false;
    }
    // Flushed before returning, so a file noted first is on record before its writing begins.
    const bool written = writeAll(fd, lineOf(file)) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

bool ReplayRecord::rewrite(const std::vector<RecordedFile>& files) const
{
    std::string text;
    for (const RecordedFile& file : files) {
        text += lineOf(file);
    }
    ::unlinkat(folder_, kNewRecordName, 0);
    const int fd = openOwnFile(folder_, kNewRecordName, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlinkat(folder_, kNewRecordName, 0);
        return false;
    }
    // The rename swaps the lists in one step; a failure before it leaves the old list as it was.
    return ::renameat(folder_, kNewRecordName, folder_, kReplayRecordName) == 0;
}

bool ReplayRecord::stillOurs(const RecordedFile& file) const
{
    struct stat st {};
    if (::fstatat(folder_, file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid()) {
        return false;
    }
    // A partial file has no size or inode noted, so its name, type and owner must do. A finished
    // one must match both, so another file put under its name is not taken for ours.
    return file.partial || (st.st_ino == file.inode && static_cast<std::uint64_t>(st.st_size) == file.size);
}

bool ReplayRecord::describe(const std::string& name, RecordedFile& file) const
{
    struct stat st {};
    if (::fstatat(folder_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    file = {false, name, st.st_ino, static_cast<std::uint64_t>(st.st_size)};
    return true;
}

}  // namespace zekra
