#pragma once
// The parts of a surface drawn since they were last shown, kept as a grid
// of small square tiles: marking a change costs a few bit operations, and
// the repaint region is built from the grid once, when it is shown.

#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace zekra {

class Damage {
public:
    // A grid over width x height pixels, nothing marked.
    void setSize(int width, int height);

    // Marks a rectangle, as far as it lies inside the grid's area.
    void add(const QRect& rect)
    {
        const int left = std::max(rect.left(), 0);
        const int top = std::max(rect.top(), 0);
        const int right = std::min(rect.right(), width_ - 1);
        const int bottom = std::min(rect.bottom(), height_ - 1);
        if (left > right || top > bottom) {
            return;
        }
        const std::uint64_t bits = columnBits(left >> shift_, right >> shift_);
        for (int row = top >> shift_; row <= bottom >> shift_; ++row) {
            rows_[static_cast<std::size_t>(row)] |= bits;
        }
        noteMarked();
    }
    void addPixel(int x, int y)
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return;
        }
        rows_[static_cast<std::size_t>(y >> shift_)] |= std::uint64_t{1} << (x >> shift_);
        noteMarked();
    }

    bool empty() const { return !marked_; }

    // Called whenever a mark is made while nothing was marked.
    void setOnFirstMark(std::function<void()> onFirstMark) { onFirstMark_ = std::move(onFirstMark); }

    // The marked tiles as a region, clipped to the area, and the grid
    // cleared. Tile rows with the same columns marked are one band.
    QRegion take();

    int tileSize() const { return 1 << shift_; }

private:
    static std::uint64_t columnBits(int first, int last)
    {
        return (last >= 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last + 1)) - 1) &
               ~((std::uint64_t{1} << first) - 1);
    }
    void noteMarked()
    {
        if (!marked_) {
            marked_ = true;
            if (onFirstMark_) {
                onFirstMark_();
            }
        }
    }

    int width_ = 0;
    int height_ = 0;
    int shift_ = 3;                    // tiles of 8 x 8 pixels, larger for wide areas
    std::vector<std::uint64_t> rows_;  // one bit per tile column
    bool marked_ = false;
    std::function<void()> onFirstMark_;
};

}  // namespace zekra
