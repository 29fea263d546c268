#include "world/frame_counters.h"

#include <cstdint>

#include "world/world_state.h"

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
    frameNo = static_cast<std::int32_t>(static_cast<std::uint32_t>(frameNo) + 1u);
    if (frameNo % 150 == 0) {
        level = level + 1;
    }
}

}  // namespace zekra
