#pragma once
// An animated GIF written frame by frame through giflib, at 50 frames a
// second: each frame after the first carries only the rectangle that
// changed, with unchanged pixels transparent, and a run of equal frames
// becomes one frame shown that much longer.

#include <QImage>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/raster/surface.h"

struct GifFileType;

namespace zekra::replay {

class GifError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GifMovie {
public:
    // Frames of width x height. `palette` (at most 255 colours) is the
    // movie's colour table; a frame with other colours carries its own.
    // Throws GifError when the file cannot be made.
    GifMovie(const std::string& path, int width, int height, const std::vector<Colour>& palette);
    ~GifMovie();
    GifMovie(const GifMovie&) = delete;
    GifMovie& operator=(const GifMovie&) = delete;

    // The next frame, shown for 1/50 s. Throws GifError on a failed write.
    void add(const QImage& frame);

    // Writes what is pending and closes the file. Throws GifError.
    void finish();

    // Frames written to the file so far (a run of equal frames is one).
    int framesWritten() const { return written_; }

private:
    void write(const QImage& frame, int delay);
    void check(int status, const char* what);

    GifFileType* gif_ = nullptr;
    std::string path_;
    int width_;
    int height_;
    std::unordered_map<std::uint32_t, std::uint8_t> paletteIndex_;  // colour -> global index
    std::size_t paletteSize_ = 0;                                   // the next index is transparent
    QImage shown_;                                                  // what the movie shows after the frames written
    QImage pending_;                                                // the last frame added, not yet written
    int pendingDelay_ = 0;
    int written_ = 0;
};

}  // namespace zekra::replay
