#pragma once
// The folder of recorded games, replays/ in the game folder: each game's
// file is written whole or not at all, in the background, and then the
// files the keeping rule lets go are removed, oldest written first. Only
// files this program wrote there, as its record of them says, are removed.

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
    // Makes the folder when it is missing, opens it (never through a link)
    // and tries to make a file in it. When that fails there is no
    // recording: one line says so on `complaints` and every save does
    // nothing. Files a write of this program cut short in an earlier run
    // are removed.
    explicit ReplayArchive(std::filesystem::path folder, std::FILE* complaints = stderr);
    // Waits for the file under way.
    ~ReplayArchive();
    ReplayArchive(const ReplayArchive&) = delete;
    ReplayArchive& operator=(const ReplayArchive&) = delete;

    bool recording() const { return recording_; }

    // Hands one game's whole file over and returns at once. It is written
    // as `<started, UTC>.replay` (20261220-110140-123.replay), then the
    // games neither among the last 50 written nor made an entry of `table`
    // go; the game just written always stays. A
    // failed write says so in one line (once a run) and loses that game only.
    void save(std::string text, std::chrono::system_clock::time_point started, const ScoreRecord& table);

    // Returns once every file handed over is written.
    void wait();

    // tableGamesIn, once the files handed over are written.
    std::array<std::optional<std::filesystem::path>, 5> filesOfTable(const ScoreRecord& table);

private:
    void write(const std::string& text, std::chrono::system_clock::time_point started, const ScoreRecord& table);
    void complain(const std::string& line);
    void removeCutShortFiles();
    void letGamesGo(const std::string& newest, const ScoreRecord& table);

    std::filesystem::path folder_;
    std::FILE* complaints_;
    int folderFd_ = -1;  // the folder, opened once
    bool recording_ = false;
    std::atomic<bool> complained_{false};
    std::future<void> pending_;
};

}  // namespace zekra
