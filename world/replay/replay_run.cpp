#include "world/replay/replay_run.h"

#include <algorithm>
#include <string>

#include "world/effects.h"
#include "world/play_frame.h"
#include "world/replay/script_inputs.h"
#include "world/replay/trace.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra::replay {

namespace {

void flush(TraceBuffer& buffer, std::FILE* out)
{
    std::fwrite(buffer.view().data(), 1, buffer.size(), out);
    buffer.clear();
}

}  // namespace

WorldFrame playWorldFrame(const DrawStep& draw)
{
    // The replay's steps of the frame: the drawing when pictures are asked
    // for, the note of the effect and of the game's end.
    struct ReplaySteps : PlayFrameSteps {
        const DrawStep& drawing;
        const std::int32_t frame = frameNo;
        WorldFrame result;
        explicit ReplaySteps(const DrawStep& d) : drawing(d) {}
        void draw() override
        {
            if (drawing) {
                drawing(frame);
            }
        }
        void sound() override { result.effect = chooseEffect(); }
        void gameLost() override
        {
            lives = 0;  // as the game-over sequence sets it: no negative count
            result.gameOver = true;
        }
    } steps(draw);
    runPlayFrame(steps);
    return steps.result;
}

std::int32_t runReplay(const ReplayScript& script, std::FILE* out, const ReplayWatch& watch)
{
    resetWorldWithSeed(0, script.seed);
    placePlayerShip();
    titleMode = false;  // Start

    TraceBuffer buffer;
    ScriptInputs inputs(script);
    std::int32_t lastFrame = 0;
    const std::int32_t last = std::min(script.frames, watch.lastFrame);
    for (std::int64_t n = 1; n <= last; ++n) {
        const std::int32_t frame = frameNo;
        inputs.apply(static_cast<std::int32_t>(n));
        // Read only by the drawing: the world must not change with them.
        inputs.applyPictures(static_cast<std::int32_t>(n));
        const WorldFrame result = playWorldFrame(watch.draw);
        lastFrame = frame;
        if (watch.ended) {
            watch.ended(frame, result);
        }
        if (out != nullptr) {
            appendTraceLine(buffer, frame, result.effect);
            if (buffer.size() > (1 << 15)) {
                flush(buffer, out);
            }
        }
        if (result.gameOver) {
            break;
        }
    }
    if (out != nullptr) {
        appendTraceEnd(buffer, lastFrame, score);
        flush(buffer, out);
    }
    return lastFrame;
}

}  // namespace zekra::replay
