#pragma once
// PNG pictures written by a few threads beside the drawing, which goes on
// with the next frame while the last ones are compressed.

#include <QImage>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace zekra::replay {

class PngWriter {
public:
    // `threads` writers (at least one).
    explicit PngWriter(int threads);
    // Waits for what is queued.
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Queues the picture (a shallow copy: the caller may draw on at once),
    // waiting while many are queued. Returns false, queuing nothing, once
    // a write has failed.
    bool write(const QImage& image, const QString& path);

    // Waits until everything queued is written; the first path that could
    // not be written, if any.
    std::optional<QString> finish();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;  // a job or the end for the writers
    std::condition_variable room_;  // room in the queue, or all written
    std::deque<std::pair<QImage, QString>> queue_;
    std::size_t busy_ = 0;
    std::size_t most_;
    bool ending_ = false;
    std::optional<QString> failed_;
    std::vector<std::thread> threads_;
};

}  // namespace zekra::replay
