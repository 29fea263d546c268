#pragma once
// A union of rectangles to be blackened later, kept as one bit per pixel:
// adding a rectangle costs a few word operations per row however often the
// same pixels are added, and blackening fills each run of pixels once.

#include <cstdint>
#include <vector>

#include "platform/raster/surface.h"

namespace zekra {

class BlackArea {
public:
    // An area over width x height pixels, nothing in it.
    void setSize(int width, int height);
    // The same, unless the area has that size already.
    void fit(int width, int height)
    {
        if (width != width_ || height != height_) {
            setSize(width, height);
        }
    }

    // Adds the part of the rectangle that lies inside the area.
    void add(int x, int y, int w, int h);

    bool empty() const { return top_ > bottom_; }

    // Fills everything added with black, rows with the same runs as one
    // rectangle, and empties the area.
    void blacken(Surface& dst);

private:
    int width_ = 0;
    int height_ = 0;
    int words_ = 0;  // per row
    std::vector<std::uint64_t> bits_;
    int top_ = 0;
    int bottom_ = -1;  // the rows anything was added to
};

}  // namespace zekra
