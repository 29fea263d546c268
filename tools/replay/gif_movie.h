#pragma once
// An animated GIF written frame by frame through giflib, at 50 frames a
// second: each frame after the first carries only the rectangle that
// changed, with unchanged pixels transparent, and a run of equal frames
// becomes one frame shown that much longer.

#include <QImage>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/raster/surface.h"
#include "tools/replay/colour_index.h"
#include "tools/replay/gif_frames.h"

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
    // The box's colours and which of them changed into colours_ and changed_.
    void takeBox(const QImage& frame, const QRect& box, bool first);
    // The frame's pixels as indices into `table`, the unchanged ones
    // transparent; false when a changed colour is not in it.
    bool indexIn(const ColourIndex& table, std::size_t transparent, GifFrame& into) const;
    void chooseTable(GifFrame& frame);
    // What the movie shows once a frame of reduced colours is written.
    void noteShown(const GifFrame& frame);
    // On the queue's thread.
    void putFrame(GifFrame& frame);
    void check(int status, const char* what);

    GifFileType* gif_ = nullptr;
    std::string path_;
    int width_;
    int height_;
    ColourIndex paletteIndex_;     // colour -> global index
    std::size_t paletteSize_ = 0;  // the next index is transparent
    // The two frames, each made once and drawn into again: what the movie
    // shows after the frames written, and the last frame added, not yet
    // written (while hasPending_).
    QImage shown_;
    QImage pending_;
    bool hasShown_ = false;
    bool hasPending_ = false;
    int pendingDelay_ = 0;
    int written_ = 0;
    // A frame's rectangle as it is prepared, sized for the whole frame once.
    std::size_t count_ = 0;  // pixels in the rectangle
    std::vector<Colour> colours_;
    std::vector<std::uint8_t> changed_;
    ColourIndex localIndex_;
    std::unique_ptr<GifFrameQueue> queue_;  // made after the file's header
};

}  // namespace zekra::replay
