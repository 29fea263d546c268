#include "world/frame_counters.h"

#include "world/world_state.h"
#include "world/wrapping.h"

namespace zekra {

void advanceFrameCounters()
{
    invincible = invincible - 1;
    if (invincible < 0) {
        invincible = 0;
    }
    shotClock = shotClock + 1;
    if (shotClock > 300) {
        shotClock = 0;
    }
    // Wraps like the 32-bit counter it is, even after 2^31 frames.
    frameNo = wrappingAdd(frameNo, 1);
    if (frameNo % 150 == 0) {
        level = level + 1;
    }
}

}  // namespace zekra
