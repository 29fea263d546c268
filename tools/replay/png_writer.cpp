#include "tools/replay/png_writer.h"

#include <algorithm>

namespace zekra::replay {

PngWriter::PngWriter(int threads) : most_(static_cast<std::size_t>(std::max(threads, 1)) * 4)
{
    for (int i = 0; i < std::max(threads, 1); ++i) {
        threads_.emplace_back([this] { work(); });
    }
}

PngWriter::~PngWriter()
{
    finish();
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
}

bool PngWriter::write(const QImage& image, const QString& path)
{
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return queue_.size() < most_ || failed_; });
    if (failed_) {
        return false;
    }
    queue_.emplace_back(image, path);
    lock.unlock();
    wake_.notify_one();
    return true;
}

std::optional<QString> PngWriter::finish()
{
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    return failed_;
}

void PngWriter::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !queue_.empty() || ending_; });
        if (queue_.empty()) {
            return;
        }
        auto [image, path] = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        const bool ok = image.save(path, "PNG");
        lock.lock();
        --busy_;
        if (!ok && !failed_) {
            failed_ = path;
            queue_.clear();  // nothing after a failure is worth writing
        }
        room_.notify_all();
    }
}

}  // namespace zekra::replay
