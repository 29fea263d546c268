#pragma once
// The pictures of a replay: the window's own drawing of every play frame on
// surfaces without a window or a display, written as PNG pictures and as
// one animated GIF. Needs a QGuiApplication (for the fonts); the offscreen
// platform serves.

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/raster/canvas.h"
#include "tools/replay/replay_video.h"
#include "world/replay/replay_file.h"

namespace zekra::replay {

class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The main window's drawing surfaces as its creation prepares them, without
// the window: a black client area with the window's font, the back buffer
// holding the sheets and then the title (the title frames before Start),
// and the star field prepared from the given generator state. It becomes
// the renderer's window; one at a time.
class HeadlessWindow {
public:
    explicit HeadlessWindow(const PictureSettings& pictures);
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    // A play frame's drawing as the frame tick draws it; `composed` runs
    // where the window waits, with the frame finished in the back buffer.
    void drawFrame(const std::function<void()>& composed);

    // The client area as the player sees it.
    const QImage& clientArea() const { return canvas_.surface.image(); }
    // The back buffer.
    static const QImage& backBuffer();

private:
    Canvas canvas_;
};

struct PictureRequest {
    QString folder;        // f000123.png for every chosen frame; none when empty
    bool buffers = false;  // and b000123.png, the back buffer after composition
    QString gif;           // the chosen frames as one animated picture; none when empty
    VideoRequest video;    // the chosen frames as a video with sound; none when its path is empty
    std::int32_t from = 1;
    std::int32_t to = std::numeric_limits<std::int32_t>::max();
};

struct PictureResult {
    std::int32_t lastFrame = 0;  // the replay's last frame played (up to `to`)
    std::int32_t chosen = 0;     // frames drawn in [from, to]
};

// Plays the replay with the window's drawing and writes what the request
// asks for. Throws PictureError when a file cannot be written.
PictureResult writeReplayPictures(const ReplayScript& script, const PictureRequest& request);

// "f000123.png" for prefix 'f' and frame 123; more digits where needed.
QString pictureName(char prefix, std::int32_t frame);

// Every colour of the sprite sheets and the ready picture, with black, white
// and aqua: the colours of a play frame but for those of overlaps.
std::vector<Colour> playColours();

}  // namespace zekra::replay
