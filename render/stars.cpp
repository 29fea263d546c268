#include "render/stars.h"

#include "platform/runtime/random.h"
#include "render/render_target.h"
#include "world/playfield.h"

namespace zekra {

std::array<StarPoint, kStarCount> stars;
std::array<StarPoint, kStarCount> starsPrev;
std::uint32_t starsSeed = 0;
std::uint32_t starFramesDrawn = 0;

namespace {

constexpr std::int32_t kFall = 8;
constexpr Colour kStarColour = aqua;

// Once wrapped, a star steps through rows 0, 8, ..., 416: 53 places.
constexpr std::uint32_t kCycle = 53;
// Every star has wrapped after this many frames (a star at row 0 needs 53).
constexpr std::uint32_t kWrapped = 54;

void moveStar(StarPoint& star, StarPoint& prev)
{
    prev = star;
    star.y += kFall;
    // Restart exactly at the top; the overshoot is dropped.
    if (star.y > kClientHeight) {
        star.y = 0;
    }
}

}  // namespace

void initStars()
{
    starsSeed = randSeed;
    starFramesDrawn = 0;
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
        moveStar(star, starsPrev[static_cast<std::size_t>(k)]);
    }
    ++starFramesDrawn;
}

void moveStars(std::uint32_t frames)
{
    // Past the first wrap the places repeat, so a long run is cut short.
    const std::uint32_t steps = frames <= kWrapped ? frames : kWrapped + (frames - kWrapped) % kCycle;
    for (std::uint32_t i = 0; i < steps; ++i) {
        for (int k = 0; k < kStarCount; ++k) {
            moveStar(stars[static_cast<std::size_t>(k)], starsPrev[static_cast<std::size_t>(k)]);
        }
    }
    starFramesDrawn += frames;
}

}  // namespace zekra
