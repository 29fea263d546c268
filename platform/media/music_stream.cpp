#include "platform/media/music_stream.h"

#include "platform/media/tune_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>

namespace zekra::media::music {

namespace {

// Shared with the mixing thread, which holds the lock only while it copies
// one buffer.
std::mutex mutex;
std::shared_ptr<RenderedTune> tune;
std::uint32_t frame = 0;
bool playing = false;

constexpr int unity = 1 << 15;
std::atomic<int> gainQ15{unity};

// Puts `next` (or no tune) in place of the current one, stopped at its
// start; the old one's rendering is cancelled outside the lock.
void swapTune(std::shared_ptr<RenderedTune> next)
{
    std::shared_ptr<RenderedTune> old;
    {
        std::lock_guard lock(mutex);
        old = std::exchange(tune, std::move(next));
        frame = 0;
        playing = false;
    }
    if (old) {
        old->cancel();
    }
}

}  // namespace

void load(std::vector<std::uint8_t> midiFile, std::string name)
{
    auto fresh = std::make_shared<RenderedTune>(std::move(midiFile), std::move(name));
    renderTune(fresh);
    swapTune(std::move(fresh));
}

void unload()
{
    swapTune(nullptr);
}

void play()
{
    std::lock_guard lock(mutex);
    playing = true;
}

void stop()
{
    std::lock_guard lock(mutex);
    playing = false;
}

void rewind()
{
    std::lock_guard lock(mutex);
    playing = false;
    frame = 0;
}

void setGain(float gain)
{
    gainQ15.store(static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * unity)));
}

std::uint32_t position()
{
    std::lock_guard lock(mutex);
    return frame;
}

bool rendered()
{
    std::lock_guard lock(mutex);
    return tune && tune->finished();
}

bool readyFor(std::uint32_t count)
{
    std::lock_guard lock(mutex);
    return !tune || tune->finished() || tune->available() >= frame + count;
}

void mix(void*, std::uint8_t* stream, int length)
{
    // The mixer has cleared the buffer; write only what sounds.
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const auto wanted = static_cast<std::uint32_t>(length / 4);
    std::lock_guard lock(mutex);
    if (!tune || !playing) {
        return;
    }
    // A tune not yet rendered this far waits for its sound; it never skips.
    const std::uint32_t ready = tune->available();
    const std::uint32_t count = frame < ready ? std::min(wanted, ready - frame) : 0;
    if (count == 0) {
        return;
    }
    const int gain = gainQ15.load(std::memory_order_relaxed);
    const std::int16_t* in = tune->frames() + std::size_t{frame} * 2;
    if (gain == unity) {
        std::copy(in, in + std::size_t{count} * 2, out);
    } else if (gain > 0) {
        for (std::size_t i = 0; i < std::size_t{count} * 2; ++i) {
            out[i] = static_cast<std::int16_t>((in[i] * gain) >> 15);
        }
    }
    frame += count;
}

}  // namespace zekra::media::music
