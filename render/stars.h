#pragma once
// The star field drawn straight onto the window behind the objects.

#include <array>
#include <cstdint>

namespace zekra {

inline constexpr int kStarCount = 161;

struct StarPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const StarPoint&, const StarPoint&) = default;
};

// Window pixels: where each star is drawn next, and where it was drawn last.
extern std::array<StarPoint, kStarCount> stars;
extern std::array<StarPoint, kStarCount> starsPrev;

// The generator's state initStars prepared the field with, and the star
// frames drawn since: what a recorded game needs to place the field as its
// first frame finds it.
extern std::uint32_t starsSeed;
extern std::uint32_t starFramesDrawn;

// Star k in column 2k (the last one, 320, lies just off the window) at a
// random row; its previous position is a second, independent draw.
void initStars();

// Blackens the last frame's stars, draws this frame's and moves each one
// 8 rows down, back to row 0 once past 420.
void drawStars();

// Moves the field on as that many star frames would, drawing nothing.
void moveStars(std::uint32_t frames);

}  // namespace zekra
