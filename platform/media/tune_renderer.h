#pragma once
// The synthesiser: one thread of its own opens the audio device and loads
// the soundfont (once, when the first tune is opened) and renders each tune
// opened into memory, far faster than it plays. Playing, stopping and rewinding then only move a
// position in what is rendered: exact, and nearly free.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zekra::media {

class TuneRenderer;

// The longest stretch of a tune that is rendered; the game restarts its
// music every 190 seconds. Difference 28: what lies beyond is silent.
inline constexpr int longestTuneSeconds = 240;

// A tune's sound as far as it is rendered, shared by the thread that
// renders it, the audio device that plays it and the device's commands.
class RenderedTune {
public:
    // `name` is the file's, for the line that says the tune was given up.
    explicit RenderedTune(std::vector<std::uint8_t> file, std::string name = "the tune")
        : file_(std::move(file)), name_(std::move(name))
    {
    }

    // Frames that may be played (interleaved stereo, 16 bit); they never
    // change once counted here.
    std::uint32_t available() const { return available_.load(std::memory_order_acquire); }
    const std::int16_t* frames() const { return pcm_.get(); }
    // Every frame is rendered (or the tune could not be).
    bool finished() const { return finished_.load(std::memory_order_acquire); }

    // No more of it is needed.
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }

private:
    friend class TuneRenderer;

    std::vector<std::uint8_t> file_;
    std::string name_;
    std::unique_ptr<std::int16_t[]> pcm_;
    std::atomic<std::uint32_t> available_{0};
    std::atomic<bool> finished_{false};
    std::atomic<bool> cancelled_{false};
};

// Queues the tune for rendering; returns at once.
void renderTune(std::shared_ptr<RenderedTune> tune);

}  // namespace zekra::media
