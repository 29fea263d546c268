/*
 * Plays recorded games again and compares the score and frame count they reach with those claimed
 * in their text. With one worker the files are played in turn in this process. With more, forked
 * workers draw file indexes from a shared counter, and each sends its verdicts through its own
 * pipe as a fixed header followed by text. The parent stores verdicts by index, so the output
 * keeps the order of the arguments however the work was divided.
 */
#include "tools/replay/verify.h"

#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>

#include "scores/replay_keeping.h"
#include "tools/replay/replay_input.h"
#include "world/replay/replay_run.h"
#include "world/world_state.h"

namespace zekra::replay {

namespace {

std::string claimText(std::int32_t score, std::int32_t frames, bool withFrames)
{
    std::string text = std::to_string(score);
    if (withFrames) {
        text += " in " + std::to_string(frames) + " frames";
    }
    return text;
}

// What a worker sends for each file: its index, its status and its line.
struct Record {
    std::uint32_t index;
    std::uint32_t status;
    std::uint32_t length;
};

// A pipe may take only part of the data, so each pass goes on from where the last write stopped.
bool writeAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A worker: takes the next file from the shared counter until none is left.
[[noreturn]] void work(const std::vector<const char*>& files, std::atomic<std::uint32_t>& next, int fd)
{
    // The atomic increment gives each index to one worker only, and a worker with a long game does
    // not hold up the others.
    for (std::uint32_t i = next++; i < files.size(); i = next++) {
        const Verdict verdict = verifyReplay(files[i]);
        const Record record{i, static_cast<std::uint32_t>(verdict.status),
                            static_cast<std::uint32_t>(verdict.line.size())};
        // The workers leave by _exit so that exit handlers and stdio buffers copied from the
        // parent do not run or flush here.
        if (!writeAll(fd, &record, sizeof record) || !writeAll(fd, verdict.line.data(), verdict.line.size())) {
            ::_exit(1);
        }
    }
    ::_exit(0);
}

// Splits the bytes read so far into whole records.
void takeRecords(std::string& pending, std::vector<std::optional<Verdict>>& verdicts)
{
    while (pending.size() >= sizeof(Record)) {
        Record record;
        std::memcpy(&record, pending.data(), sizeof record);
        // The header takes 12 bytes, so a line of 30 needs 42 pending; with 40, everything stays
        // for the next read.
        if (pending.size() < sizeof record + record.length) {
            return;
        }
        if (record.index < verdicts.size()) {
            verdicts[record.index] =
                Verdict{static_cast<int>(record.status), pending.substr(sizeof record, record.length)};
        }
        pending.erase(0, sizeof record + record.length);
    }
}

// Reads every worker's records until all have closed their pipes.
void collect(std::vector<int>& fds, std::vector<std::optional<Verdict>>& verdicts)
{
    // One buffer per pipe, since a read can end inside a record and the next data may come from
    // another worker.
    std::vector<std::string> pending(fds.size());
    std::size_t open = fds.size();
    std::vector<pollfd> polls(fds.size());
    while (open > 0) {
        for (std::size_t k = 0; k < fds.size(); ++k) {
            polls[k] = pollfd{fds[k], POLLIN, 0};
        }
        // An interrupted poll leaves revents at the zeros just set, so nothing is read and the
        // loop polls again.
        if (::poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) {
            return;
        }
        for (std::size_t k = 0; k < fds.size(); ++k) {
            // Tests for any event, because a closed pipe can report POLLHUP without POLLIN, and
            // the read that returns 0 is what ends it.
            if (fds[k] < 0 || polls[k].revents == 0) {
                continue;
            }
            char chunk[1 << 14];
            const ssize_t n = ::read(fds[k], chunk, sizeof chunk);
            if (n > 0) {
                pending[k].append(chunk, static_cast<std::size_t>(n));
                takeRecords(pending[k], verdicts);
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[k]);
                fds[k] = -1;  // poll skips a negative descriptor
                --open;
            }
        }
    }
}

std::vector<std::optional<Verdict>> verifyInWorkers(const std::vector<const char*>& files, int workers)
{
    std::vector<std::optional<Verdict>> verdicts(files.size());
    // The counter the workers share, in memory that a fork keeps shared.
    void* shared =
        ::mmap(nullptr, sizeof(std::atomic<std::uint32_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        workers = 1;
    }
    std::vector<int> fds;
    std::vector<pid_t> children;
    // Without shared memory the counter is null, no worker starts, and the files are checked in
    // this process below.
    auto* next = shared == MAP_FAILED ? nullptr : new (shared) std::atomic<std::uint32_t>(0);
    std::fflush(nullptr);  // nothing buffered is written twice by the children
    for (int k = 0; k < workers && next != nullptr; ++k) {
        // The parent closes its write end before the next fork, so no later worker inherits it.
        // Otherwise a pipe would not reach its end when its own worker exits, and collect would
        // wait on.
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            break;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            for (const int fd : fds) {
                ::close(fd);
            }
            ::close(pipeFds[0]);
            work(files, *next, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // A failed fork only stops the starting of more workers; those already running take all
        // the files through the counter.
        if (child < 0) {
            ::close(pipeFds[0]);
            break;
        }
        fds.push_back(pipeFds[0]);
        children.push_back(child);
    }
    collect(fds, verdicts);
    if (children.empty()) {
        // No process could be started (a system without fork): here.
        for (std::size_t i = 0; i < files.size(); ++i) {
            verdicts[i] = verifyReplay(files[i]);
        }
    }
    // Waiting comes after collect because a worker blocked on a full pipe could not exit until the
    // parent had read from it.
    for (const pid_t child : children) {
        ::waitpid(child, nullptr, 0);
    }
    if (next != nullptr) {
        ::munmap(shared, sizeof(std::atomic<std::uint32_t>));
    }
    return verdicts;
}

}  // namespace

int usableCores()
{
#ifdef __EMSCRIPTEN__
    return 1;  // node runs the web edition's tool on one thread
#else
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return 1;
#endif
}

Verdict verifyReplay(const char* path)
{
    const ReplayInput input = readReplay(path);
    if (input.problem) {
        return {2, *input.problem};
    }
    const std::string shown = printable(path);
    const std::optional<GameSummary> claim = readSummary(input.text);
    if (!claim) {
        return {2, shown + ": claims no score (its opening lines hold no \"# score:\")"};
    }
    // The run has to come before the comparison, as score is the world's own variable, left by the
    // game just played.
    const std::int32_t played = runReplay(input.script, nullptr);
    if (played == claim->frames && score == claim->score) {
        return {0, shown + ": ok " + claimText(score, played, true)};
    }
    // Frame counts are shown only when they differ: a claim of 2630 that plays to 2600 in the same
    // frames gives "claims 2630, plays to 2600".
    const bool withFrames = played != claim->frames;
    return {1, shown + ": claims " + claimText(claim->score, claim->frames, withFrames) + ", plays to " +
                   claimText(score, played, withFrames)};
}

int verifyReplays(const std::vector<const char*>& files, std::FILE* out, int workers)
{
    workers = std::clamp(workers, 1, static_cast<int>(files.size()));
    std::vector<std::optional<Verdict>> verdicts;
    if (workers == 1) {
        for (const char* file : files) {
            verdicts.emplace_back(verifyReplay(file));
        }
    } else {
        verdicts = verifyInWorkers(files, workers);
    }
    int status = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A worker that died (a crash, a kill) leaves its file unchecked.
        const Verdict verdict =
            verdicts[i].value_or(Verdict{2, printable(files[i]) + ": not checked: its worker ended early"});
        std::fprintf(out, "%s\n", verdict.line.c_str());
        status = std::max(status, verdict.status);
    }
    return status;
}

}  // namespace zekra::replay
