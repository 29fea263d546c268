#include "world/effects.h"

#include "world/world_state.h"

namespace zekra {

const char* chooseEffect()
{
    soundFlags = 0;
    return nullptr;
}

}  // namespace zekra
