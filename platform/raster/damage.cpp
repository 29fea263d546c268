/*
 * Sizes the tile grid and turns its marks into a repaint region. Each tile row is one 64-bit word,
 * so equal rows are found by comparing words and runs of columns by counting bits.
 */
#include "platform/raster/damage.h"

#include <algorithm>
#include <bit>

namespace zekra {

void Damage::setSize(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    shift_ = 3;
    // Tiles double until a row fits 64 bits: 640 pixels need 80 tiles of 8, so they become 40 of
    // 16.
    while (((width_ + (1 << shift_) - 1) >> shift_) > 64) {
        ++shift_;
    }
    rows_.assign(static_cast<std::size_t>((height_ + (1 << shift_) - 1) >> shift_), 0);
    marked_ = false;
}

QRegion Damage::take()
{
    std::vector<QRect> rects;
    const int tile = 1 << shift_;
    std::size_t row = 0;
    while (row < rows_.size()) {
        const std::uint64_t bits = rows_[row];
        std::size_t end = row + 1;
        while (end < rows_.size() && rows_[end] == bits) {
            ++end;
        }
        const int top = static_cast<int>(row) * tile;
        const int bottom = std::min(static_cast<int>(end) * tile, height_);
        for (std::uint64_t rest = bits; rest != 0;) {
            const int first = std::countr_zero(rest);
            // With tiles of 8, bits 0110 give first 1 and run 2: pixels 8 up to 24.
            const int run = std::countr_one(rest >> first);
            const int left = first * tile;
            const int right = std::min((first + run) * tile, width_);
            rects.emplace_back(left, top, right - left, bottom - top);
            // A shift by 64 is undefined, so a run reaching column 63 ends the row here.
            rest = run + first >= 64 ? 0 : rest & ~((std::uint64_t{1} << (first + run)) - 1);
        }
        row = end;
    }
    std::fill(rows_.begin(), rows_.end(), 0);
    marked_ = false;
    QRegion region;
    // Bands in order from the top, runs from the left, none touching the
    // next in its band: the sorted form a region is built from directly.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

}  // namespace zekra
