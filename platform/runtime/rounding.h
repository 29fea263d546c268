#pragma once
#include <cmath>
#include <cstdint>

#include "platform/runtime/real.h"

namespace zekra {

#if ZEKRA_X87_LONG_DOUBLE
// A real becomes an integer by rounding to nearest, an exact half going to
// the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline std::int32_t roundHalfEven(long double value)
{
    const long double down = std::floor(value);
    const long double diff = value - down;
    long double result = down;
    if (diff > 0.5L || (diff == 0.5L && std::fmod(down, 2.0L) != 0.0L)) {
        result = down + 1.0L;
    }
    return static_cast<std::int32_t>(result);
}
#endif

}  // namespace zekra
