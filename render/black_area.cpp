/*
 * Gathers rectangles in a bitmap of one bit per pixel and later paints their union black. Adding
 * clips a rectangle, sets its bits and widens the span of marked rows; blackening walks that span,
 * splits each row into runs and joins equal runs of successive rows, so that fillRect gets few,
 * tall rectangles. It clears the bits as it goes, leaving the area ready for new marks.
 */
#include "render/black_area.h"

#include <algorithm>
#include <bit>

namespace zekra {

namespace {

struct Run {
    int left;
    int right;  // one past the last pixel
    int top;
};

// The runs of set bits in one row, left to right.
void rowRuns(const std::uint64_t* row, int words, std::vector<Run>& runs)
{
    runs.clear();
    int start = -1;
    for (int w = 0; w < words; ++w) {
        std::uint64_t bits = row[w];
        int at = 0;
        while (at < 64) {
            const std::uint64_t rest = bits >> at;
            if (start < 0) {
                if (rest == 0) {
                    break;
                }
                at += std::countr_zero(rest);
                start = w * 64 + at;
            } else {
                // The shift brings in zeros, so the count stops at the word's edge and a run
                // reaching it stays open. With bits 60 to 69 set, the first word leaves start at
                // 60 and the second ends the run at 64 + 6 = 70.
                at += std::countr_one(rest);
                if (at < 64) {
                    runs.push_back({start, w * 64 + at, 0});
                    start = -1;
                }
            }
        }
    }
    if (start >= 0) {
        runs.push_back({start, words * 64, 0});
    }
}

}  // namespace

void BlackArea::setSize(int width, int height)
{
    width_ = width;
    height_ = height;
    words_ = (width + 63) / 64;
    bits_.assign(static_cast<std::size_t>(words_) * static_cast<std::size_t>(height), 0);
    top_ = 0;
    bottom_ = -1;
}

void BlackArea::add(int x, int y, int w, int h)
{
    const int left = std::max(x, 0);
    const int right = std::min(x + w, width_);  // one past
    const int top = std::max(y, 0);
    const int bottom = std::min(y + h, height_);
    if (left >= right || top >= bottom) {
        return;
    }
    const int firstWord = left / 64;
    const int lastWord = (right - 1) / 64;
    const std::uint64_t firstBits = ~std::uint64_t{0} << (left % 64);
    // For pixels 70 to 74 both masks fall in word 1: bits 6 and up, and bits 0 to 10, which share
    // bits 6 to 10.
    const std::uint64_t lastBits = ~std::uint64_t{0} >> (63 - (right - 1) % 64);
    for (int r = top; r < bottom; ++r) {
        std::uint64_t* row = bits_.data() + static_cast<std::ptrdiff_t>(r) * words_;
        if (firstWord == lastWord) {
            row[firstWord] |= firstBits & lastBits;
            continue;
        }
        row[firstWord] |= firstBits;
        std::fill(row + firstWord + 1, row + lastWord, ~std::uint64_t{0});
        row[lastWord] |= lastBits;
    }
    // With nothing marked top_ is 0, and min would hold it there.
    top_ = empty() ? top : std::min(top_, top);
    bottom_ = std::max(bottom_, bottom - 1);
}

void BlackArea::blacken(Surface& dst)
{
    std::vector<Run> open;
    std::vector<Run> runs;
    std::vector<Run> next;
    const auto close = [&](const Run& run, int row) {
        fillRect(dst, run.left, run.top, run.right - run.left, row - run.top, RasterOp::blackness);
    };
    // The extra row past bottom_ has no runs, which closes those still open.
    for (int r = top_; r <= bottom_ + 1; ++r) {
        if (r <= bottom_) {
            std::uint64_t* row = bits_.data() + static_cast<std::ptrdiff_t>(r) * words_;
            rowRuns(row, words_, runs);
            std::fill(row, row + words_, 0);
        } else {
            runs.clear();
        }
        // A run the same as one open above extends it; the others close.
        next.clear();
        std::size_t o = 0;
        for (Run run : runs) {
            while (o < open.size() && open[o].left < run.left) {
                close(open[o++], r);
            }
            // Both lists run left to right, so one pass pairs them. If only the right edge
            // differs, the old run stays at o and is closed by a later step.
            if (o < open.size() && open[o].left == run.left && open[o].right == run.right) {
                run.top = open[o++].top;
            } else {
                run.top = r;
            }
            next.push_back(run);
        }
        while (o < open.size()) {
            close(open[o++], r);
        }
        open.swap(next);
    }
    top_ = 0;
    bottom_ = -1;
}

}  // namespace zekra
