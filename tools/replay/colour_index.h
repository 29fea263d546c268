#pragma once
// Up to 256 colours and their indices in the order they were added, found
// by open addressing in a table far larger than that: a picture's palette
// built, or looked up, at a few operations a pixel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zekra::replay {

class ColourIndex {
public:
    ColourIndex() { clear(); }

    void clear()
    {
        slots_.fill(Slot{0, kFree});
        colours_.clear();
    }

    // The colour's index, or -1.
    int find(std::uint32_t colour) const
    {
        for (std::size_t at = start(colour);; at = (at + 1) & (kSlots - 1)) {
            const Slot& slot = slots_[at];
            if (slot.index == kFree || slot.colour == colour) {
                return slot.index;
            }
        }
    }

    // The colour's index, a new one if it is new; -1 once 256 are taken.
    int add(std::uint32_t colour)
    {
        for (std::size_t at = start(colour);; at = (at + 1) & (kSlots - 1)) {
            Slot& slot = slots_[at];
            if (slot.index == kFree) {
                if (colours_.size() == kMost) {
                    return -1;
                }
                slot = Slot{colour, static_cast<int>(colours_.size())};
                colours_.push_back(colour);
                return slot.index;
            }
            if (slot.colour == colour) {
                return slot.index;
            }
        }
    }

    // The colours in index order.
    const std::vector<std::uint32_t>& colours() const { return colours_; }

private:
    struct Slot {
        std::uint32_t colour;
        int index;
    };
    static constexpr int kFree = -1;
    static constexpr std::size_t kMost = 256;
    static constexpr int kBits = 10;
    static constexpr std::size_t kSlots = std::size_t{1} << kBits;
    static std::size_t start(std::uint32_t colour) { return (colour * 2654435761u) >> (32 - kBits); }

    std::array<Slot, kSlots> slots_{};
    std::vector<std::uint32_t> colours_;
};

}  // namespace zekra::replay
