#pragma once
// PNG pictures written on a pool of threads beside the drawing, which goes
// on with the next frame while the last ones are compressed. A picture of
// at most 256 colours (a play frame has a few dozen) is written with a
// palette, one byte a pixel, at a fast compression level; one of more
// colours in full colour.

#include <QImage>
#include <QString>
#include <QThreadPool>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>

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
    void save(const QImage& image, const QString& path);

    QThreadPool pool_;
    std::mutex mutex_;
    std::condition_variable room_;  // room in the queue
    std::size_t queued_ = 0;
    std::size_t most_;
    std::optional<QString> failed_;
};

// The picture with a palette of its own colours, in the order they first
// appear, or a null picture when it has more than 256.
QImage withPalette(const QImage& picture);

// The processors this process may run on (its affinity), at least one.
int usableProcessors();

}  // namespace zekra::replay
