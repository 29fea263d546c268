/*
 * Passes frame buffers round between one caller, which fills them, and a thread, which puts them
 * in order. An index moves from free_ to filling_, to ready_ and back to free_, under one mutex
 * and one condition variable. The caller must follow each next() with a push() before the next
 * one. The first failure is kept for good, so later calls of next() and drain() throw it again.
 */
#include "tools/replay/gif_frames.h"

namespace zekra::replay {

GifFrameQueue::GifFrameQueue(std::function<void(GifFrame&)> put, std::size_t pixels) : put_(std::move(put))
{
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        frames_[i].pixels.resize(pixels);
        free_.push_back(i);
    }
    thread_ = std::thread([this] { run(); });
}

GifFrameQueue::~GifFrameQueue()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
        ready_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

void GifFrameQueue::rethrow()
{
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

GifFrame& GifFrameQueue::next()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !free_.empty() || failure_; });
    rethrow();
    filling_ = free_.front();
    free_.pop_front();
    return frames_[filling_];
}

void GifFrameQueue::push()
{
    {
        const std::lock_guard lock(mutex_);
        ready_.push_back(filling_);
    }
    changed_.notify_all();
}

void GifFrameQueue::drain()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return (ready_.empty() && !busy_) || failure_; });
    rethrow();
}

void GifFrameQueue::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !ready_.empty() || ending_; });
        if (ending_) {
            return;
        }
        const std::size_t i = ready_.front();
        ready_.pop_front();
        // Put is called unlocked so that the caller can go on filling; busy_ tells drain() that an
        // empty ready_ does not yet mean finished.
        busy_ = true;
        lock.unlock();
        std::exception_ptr failure;
        try {
            put_(frames_[i]);
        } catch (...) {
            failure = std::current_exception();
        }
        frames_[i].map.reset();
        lock.lock();
        busy_ = false;
        free_.push_back(i);
        if (failure && !failure_) {
            failure_ = failure;
            ready_.clear();  // nothing after a failure is worth writing
        }
        changed_.notify_all();
    }
}

}  // namespace zekra::replay
