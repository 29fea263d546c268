#include "shell/play/game_recording.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/runtime/random.h"
#include "render/stars.h"
#include "scores/replay_archive.h"
#include "scores/replay_keeping.h"
#include "scores/score_file.h"
#include "scores/shift_jis.h"
#include "world/replay/recorder.h"
#include "world/replay/replay_writer.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {

namespace {

std::optional<ReplayArchive> archive;
replay::GameRecorder recorder;
std::chrono::system_clock::time_point started;
std::vector<std::string> namesEntered;

void saveRecording()
{
    const replay::ReplayScript script = recorder.finish();
    if (!archive) {
        return;
    }
    const GameSummary summary{localDateText(started), score, script.frames, namesEntered};
    archive->save(replay::formatReplay(script, summaryComments(summary)), started, scoreRecord);
}

}  // namespace

// Difference 30: the window records every game into replays/.
void openGameRecording()
{
    archive.emplace(kReplayFolder);
    if (!archive->recording()) {
        archive.reset();
    }
}

void closeGameRecording()
{
    endRecordingAtReset();
    archive.reset();  // waits for the writer
}

// Difference 60: the recording keeps the pictures the game was shown with.
void recordBeforeMove()
{
    if (!archive) {
        return;
    }
    if (!recorder.recording()) {
        // The state the world's first draw will find: for a run's first game
        // the clock seed moved on by the star field's draws.
        recorder.begin(randSeed, starsSeed, starFramesDrawn);
        started = std::chrono::system_clock::now();
        namesEntered.clear();
    }
    recorder.noteKeys(keys);
    // Nothing waits between here and the composition that reads it.
    recorder.noteSprites(settings.fullSprites);
}

void recordBeforeAdvance()
{
    recorder.noteInterval(settings.powerInterval);
    // As this frame's stars, after its wait, read it.
    recorder.noteBackground(settings.background);
}

void recordFrameEnd()
{
    recorder.endFrame();
}

void recordNameEntered(const std::string& typed)
{
    // As the table will hold it: cut to 15 bytes of Shift-JIS.
    namesEntered.push_back(decodeName(encodeName(typed)));
}

void recordGameEnd()
{
    if (!recorder.recording()) {
        return;
    }
    recorder.endFrame();  // the last frame counts, though it has not ended yet
    saveRecording();
}

void endRecordingAtReset()
{
    if (recorder.recording()) {
        saveRecording();
    }
}

std::array<std::optional<std::filesystem::path>, 5> recordedGamesOfTable()
{
    // The folder is looked at even when this run does not record (the
    // watch mode, a folder read-only now), as long as it is there.
    return archive ? archive->filesOfTable(scoreRecord) : tableGamesIn(kReplayFolder, scoreRecord);
}

#if ZEKRA_TEST_HOOKS
void noteGameEndForTests(std::int32_t frames, std::int32_t finalScore)
{
    const char* path = std::getenv("ZEKRA_TEST_GAME_ENDS");
    if (path == nullptr || *path == '\0') {
        return;
    }
    if (std::FILE* out = std::fopen(path, "a")) {
        std::fprintf(out, "end %d %d\n", static_cast<int>(frames), static_cast<int>(finalScore));
        std::fclose(out);
    }
}

#endif

}  // namespace zekra
