#pragma once
// The trace line of one play frame, read from the world after the frame's
// counters.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace zekra::replay {

// The trace being written: one buffer, grown once per line to hold that
// line's longest possible form and written through a pointer.
class TraceBuffer {
public:
    std::string_view view() const { return {data_.get(), size_}; }
    std::size_t size() const { return size_; }
    void clear() { size_ = 0; }

    // Room for `n` more characters: where to write them.
    char* reserveTail(std::size_t n);
    // The characters written up to `end` belong to the trace.
    void commitTail(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Appends "frame score lives ... objCount" and one group per live slot,
// with a line break. effect is the file playEffects would play, or nullptr.
void appendTraceLine(TraceBuffer& out, std::int32_t frame, const char* effect);

// Appends "end frame score" and a line break.
void appendTraceEnd(TraceBuffer& out, std::int32_t frame, std::int32_t score);

}  // namespace zekra::replay
