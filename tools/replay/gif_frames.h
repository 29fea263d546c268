#pragma once
// The frames of a GIF movie handed to giflib on a thread of its own, in
// the order given, while the next ones are prepared: compressing a frame
// takes about as long as finding what changed and the indices. A few
// frames' buffers are made once and go round.

#include <gif_lib.h>

#include <QRect>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zekra::replay {

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// One frame's rectangle as it is written.
struct GifFrame {
    QRect box;
    ColourMap map;  // none: the movie's table
    int transparent = NO_TRANSPARENT_COLOR;
    int delay = 0;
    std::vector<GifPixelType> pixels;  // box.width() a row
};

class GifFrameQueue {
public:
    // `put` writes a frame; it runs on the queue's thread and may throw.
    // Every frame holds `pixels` pixels.
    GifFrameQueue(std::function<void(GifFrame&)> put, std::size_t pixels);
    // Stops the thread; frames not yet put are dropped.
    ~GifFrameQueue();
    GifFrameQueue(const GifFrameQueue&) = delete;
    GifFrameQueue& operator=(const GifFrameQueue&) = delete;

    // A frame to fill, once one is free. Throws what a put threw.
    GifFrame& next();
    // Hands the frame from next() to the thread.
    void push();
    // Waits until every frame pushed is put. Throws what a put threw.
    void drain();

private:
    void run();
    void rethrow();

    std::function<void(GifFrame&)> put_;
    std::array<GifFrame, 3> frames_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::size_t> ready_;
    std::deque<std::size_t> free_;
    std::size_t filling_ = 0;
    bool busy_ = false;
    bool ending_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace zekra::replay
