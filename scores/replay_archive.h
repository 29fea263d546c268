#pragma once
// The folder of recorded games, replays/ in the game folder: each game's
// file is written whole or not at all, in the background, and then the
// files the keeping rule lets go are removed, oldest first.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "scores/score_file.h"

namespace zekra {

inline constexpr const char* kReplayFolder = "replays";

// "2026-12-20 12:01:40 +0100": the local time, as a game's file gives its date.
std::string localDateText(std::chrono::system_clock::time_point when);

// The file of each place of the table whose game is in `folder`; the folder
// is only read.
std::array<std::optional<std::filesystem::path>, 5> tableGamesIn(const std::filesystem::path& folder,
                                                                 const ScoreRecord& table);

class ReplayArchive {
public:
    // Makes the folder when it is missing and tries to make a file in it.
    // When that fails there is no recording: one line says so on
    // `complaints` and every save does nothing. Files a write cut short in
    // an earlier run are removed.
    explicit ReplayArchive(std::filesystem::path folder, std::FILE* complaints = stderr);
    // Waits for the file under way.
    ~ReplayArchive();
    ReplayArchive(const ReplayArchive&) = delete;
    ReplayArchive& operator=(const ReplayArchive&) = delete;

    bool recording() const { return recording_; }

    // Hands one game's whole file over and returns at once. It is written
    // as `<started, UTC>.replay` (20261220-110140-123.replay), then the
    // games neither among the last 50 nor made an entry of `table` go. A
    // failed write says so in one line (once a run) and loses that game only.
    void save(std::string text, std::chrono::system_clock::time_point started, const ScoreRecord& table);

    // Returns once every file handed over is written.
    void wait();

    // tableGamesIn, once the files handed over are written.
    std::array<std::optional<std::filesystem::path>, 5> filesOfTable(const ScoreRecord& table);

private:
    void write(const std::string& text, std::chrono::system_clock::time_point started, const ScoreRecord& table);
    void complain(const std::string& line);

    std::filesystem::path folder_;
    std::FILE* complaints_;
    bool recording_ = false;
    std::atomic<bool> complained_{false};
    std::future<void> pending_;
};

}  // namespace zekra
