#include "tools/replay/png_writer.h"

#include <sched.h>

#include <QImageWriter>
#include <algorithm>
#include <thread>

#include "tools/replay/colour_index.h"

namespace zekra::replay {

namespace {

// zlib's level 3 (the writer takes 0 to 100 for zlib's 0 to 9). For play
// frames, palette pictures at levels 1 to 3 take about the same time, level
// 3 the least space of them (a fifth less than level 1); from level 4 on
// the time grows for a tenth less space.
constexpr int kCompression = 34;

}  // namespace

QImage withPalette(const QImage& picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QImage indexed(source.size(), QImage::Format_Indexed8);
    ColourIndex index;
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* to = indexed.scanLine(y);
        QRgb last = from[0] + 1;  // no pixel's colour yet
        int lastIndex = 0;
        for (int x = 0; x < width; ++x) {
            if (from[x] != last) {
                last = from[x];
                lastIndex = index.add(last);
                if (lastIndex < 0) {
                    return {};
                }
            }
            to[x] = static_cast<uchar>(lastIndex);
        }
    }
    indexed.setColorTable(QList<QRgb>(index.colours().begin(), index.colours().end()));
    return indexed;
}

int usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

PngWriter::PngWriter(int threads) : most_(static_cast<std::size_t>(std::max(threads, 1)) * 4)
{
    pool_.setMaxThreadCount(std::max(threads, 1));
}

PngWriter::~PngWriter()
{
    finish();
}

bool PngWriter::write(const QImage& image, const QString& path)
{
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return queued_ < most_ || failed_; });
        if (failed_) {
            return false;
        }
        ++queued_;
    }
    pool_.start([this, image, path] { save(image, path); });
    return true;
}

std::optional<QString> PngWriter::finish()
{
    pool_.waitForDone();
    const std::lock_guard lock(mutex_);
    return failed_;
}

void PngWriter::save(const QImage& image, const QString& path)
{
    bool skip = false;
    {
        const std::lock_guard lock(mutex_);
        skip = failed_.has_value();  // nothing after a failure is worth writing
    }
    bool ok = true;
    if (!skip) {
        const QImage indexed = withPalette(image);
        QImageWriter writer(path, "png");
        writer.setCompression(kCompression);
        ok = writer.write(indexed.isNull() ? image : indexed);
    }
    const std::lock_guard lock(mutex_);
    --queued_;
    if (!ok && !failed_) {
        failed_ = path;
    }
    room_.notify_all();
}

}  // namespace zekra::replay
