#include "render/waves.h"

#include "platform/kernel/tick_counter.h"
#include "platform/toolkit/application.h"
#include "world/world_state.h"

namespace zekra {

void drawTitleWave()
{
    toolkit::waitTicks(lastTick, 20);
    lastTick = tickCount();
}

void drawGameOverWave(const std::function<void()>& showEndAndRetry)
{
    showEndAndRetry();
    toolkit::waitTicks(lastTick, 25);
    lastTick = tickCount();
}

}  // namespace zekra
