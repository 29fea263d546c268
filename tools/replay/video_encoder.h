#pragma once
// A video file with sound through FFmpeg's libraries: WebM (VP9 and Opus)
// for a name ending in .webm, MP4 (H.264 and AAC) for .mp4, at 50 frames a
// second. The pictures are given as RGB images of one size, the sound as
// 16-bit stereo at 44100 Hz.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

class QImage;

namespace zekra::replay {

class VideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the name ends in a video container the encoder writes.
bool isVideoName(const std::string& path);

class VideoEncoder {
public:
    // Lossless: VP9 in RGB planes without loss (WebM only), for checking
    // the pictures exactly. Throws VideoError.
    VideoEncoder(const std::string& path, int width, int height, bool lossless);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // The next frame's picture, width x height (any 32-bit RGB format).
    void addPicture(const QImage& picture);
    // The next stretch of sound: interleaved stereo frames.
    void addSound(const std::int16_t* frames, int count);
    // Flushes the encoders and closes the file. Throws VideoError.
    void finish();

private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
};

}  // namespace zekra::replay
