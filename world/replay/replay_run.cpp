#include "world/replay/replay_run.h"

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

WorldFrame playWorldFrame()
{
    WorldFrame result;
    moveWorld();
    result.effect = chooseEffect();
    if (clearHitsAndCheckGameLost()) {
        lives = 0;  // as the game-over sequence sets it: no negative count
        result.gameOver = true;
    }
    advanceWorld();
    return result;
}

void runReplay(const ReplayScript& script, std::FILE* out)
{
    resetWorldWithSeed(0, script.seed);
    placePlayerShip();
    titleMode = false;  // Start

    TraceBuffer buffer;
    ScriptInputs inputs(script);
    std::int32_t lastFrame = 0;
    for (std::int64_t n = 1; n <= script.frames; ++n) {
        const std::int32_t frame = frameNo;
        inputs.apply(static_cast<std::int32_t>(n));
        const WorldFrame result = playWorldFrame();
        appendTraceLine(buffer, frame, result.effect);
        lastFrame = frame;
        if (buffer.size() > (1 << 15)) {
            flush(buffer, out);
        }
        if (result.gameOver) {
            break;
        }
    }
    appendTraceEnd(buffer, lastFrame, score);
    flush(buffer, out);
}

}  // namespace zekra::replay
