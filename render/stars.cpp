#include "render/stars.h"

#include "platform/runtime/random.h"
#include "render/render_target.h"
#include "world/playfield.h"

namespace zekra {

std::array<StarPoint, kStarCount> stars;
std::array<StarPoint, kStarCount> starsPrev;

namespace {

constexpr std::int32_t kFall = 8;
constexpr Colour kStarColour = aqua;

}  // namespace

void initStars()
{
    for (int k = 0; k < kStarCount; ++k) {
        auto& star = stars[static_cast<std::size_t>(k)];
        auto& prev = starsPrev[static_cast<std::size_t>(k)];
        star.x = 2 * k;
        prev.x = 2 * k;
        star.y = randomInt(kClientHeight);
        prev.y = randomInt(kClientHeight);
    }
}

void drawStars()
{
    Surface& window = windowCanvas().surface;
    for (const StarPoint& prev : starsPrev) {
        window.setPixel(prev.x, prev.y, black);
    }
    for (int k = 0; k < kStarCount; ++k) {
        auto& star = stars[static_cast<std::size_t>(k)];
        window.setPixel(star.x, star.y, kStarColour);
        starsPrev[static_cast<std::size_t>(k)] = star;
        star.y += kFall;
        // Restart exactly at the top; the overshoot is dropped.
        if (star.y > kClientHeight) {
            star.y = 0;
        }
    }
}

}  // namespace zekra
