// What recording costs: the recorder's notes in each play frame, beside the
// world's own part of that frame, and the text of a one-minute game made at
// its end.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "world/play_frame.h"
#include "world/replay/recorder.h"
#include "world/replay/replay_run.h"
#include "world/replay/replay_writer.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {
namespace {

// Keys as a busy player holds them: a change every `every` frames (0: none).
std::uint16_t keysIn(std::int64_t frame, std::int64_t every)
{
    if (every == 0) {
        return 16;
    }
    static constexpr std::uint16_t kPattern[] = {16, 24, 16, 20, 17, 16, 0, 18, 26, 16};
    return kPattern[(frame / every) % 10];
}

void BM_RecorderNotesOneFrame(benchmark::State& state)
{
    replay::GameRecorder recorder;
    recorder.begin(1);
    std::int64_t frame = 0;
    for (auto _ : state) {
        recorder.noteKeys(keysIn(frame, state.range(0)));
        recorder.noteInterval(1500);
        recorder.endFrame();
        if (++frame % 100000 == 0) {
            state.PauseTiming();  // a new game now and then, as play has
            benchmark::DoNotOptimize(recorder.finish());
            recorder.begin(1);
            state.ResumeTiming();
        }
    }
    state.SetLabel(state.range(0) == 0 ? "keys never change" : "keys change every few frames");
}
BENCHMARK(BM_RecorderNotesOneFrame)->Arg(0)->Arg(5);

// The world's part of a play frame, for scale, with and without the notes.
void BM_WorldFrame(benchmark::State& state)
{
    const bool recording = state.range(0) != 0;
    replay::GameRecorder recorder;
    const auto reset = [&] {
        settings = GameSettings{};
        resetWorldWithSeed(0, 2024);
        placePlayerShip();
        titleMode = false;
        lives = 1000000;  // no game over
        recorder.begin(2024);
    };
    reset();
    // The notes where the window takes them.
    struct Noted : PlayFrameSteps {
        replay::GameRecorder* recorder = nullptr;
        void sound() override
        {
            if (recorder != nullptr) {
                recorder->noteInterval(settings.powerInterval);
            }
        }
        void frameEnded() override
        {
            if (recorder != nullptr) {
                recorder->endFrame();
            }
        }
    } steps;
    steps.recorder = recording ? &recorder : nullptr;
    std::int64_t frame = 0;
    for (auto _ : state) {
        keys = keysIn(frame, 5);
        if (recording) {
            recorder.noteKeys(keys);
        }
        runPlayFrame(steps);
        if (++frame % 20000 == 0) {
            state.PauseTiming();
            reset();
            state.ResumeTiming();
        }
    }
    state.SetLabel(recording ? "recorded" : "not recorded");
}
BENCHMARK(BM_WorldFrame)->Arg(0)->Arg(1);

// The file of a minute of busy play (3000 frames, a key change every 5th).
void BM_OneMinuteFile(benchmark::State& state)
{
    replay::GameRecorder recorder;
    recorder.begin(123456789);
    for (std::int64_t frame = 0; frame < 3000; ++frame) {
        recorder.noteKeys(keysIn(frame, 5));
        recorder.noteInterval(frame < 1000 ? 1500 : 400);
        recorder.endFrame();
    }
    const replay::ReplayScript script = recorder.finish();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = replay::formatReplay(script, "# a summary of some 150 bytes\n");
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OneMinuteFile);

}  // namespace
}  // namespace zekra

BENCHMARK_MAIN();
