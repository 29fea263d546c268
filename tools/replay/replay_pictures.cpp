/*
 * Plays a replay while drawing each frame on surfaces in memory, and passes the chosen frames to
 * the PNG writer, the GIF and the video. runReplay drives it through the callbacks in ReplayWatch:
 * draw composes the frame and saves its pictures, and ended passes the frame's sound to the video.
 * PNG files are compressed in the background, so their last failures are known only after the run.
 * GIF, video and PNG errors all reach the caller as PictureError.
 */
#include "tools/replay/replay_pictures.h"

#include <QDir>
#include <algorithm>
#include <memory>
#include <set>

#include "platform/runtime/random.h"
#include "render/frame_drawing.h"
#include "render/render_target.h"
#include "render/sprite_sheets.h"
#include "render/stars.h"
#include "render/waves.h"
#include "render/window_font.h"
#include "tools/replay/gif_movie.h"
#include "tools/replay/png_writer.h"
#include "world/playfield.h"
#include "world/replay/replay_run.h"

namespace zekra::replay {

HeadlessWindow::HeadlessWindow(const PictureSettings& pictures)
{
    prepareWindowlessClient(canvas_);
    if (pictures.stars) {
        // The generator state has to be in place before initStars, so that the same settings give
        // the same stars.
        randSeed = *pictures.stars;
        initStars();
        moveStars(pictures.starsMoved);
    }
    putTitleInBuffer();
}

void HeadlessWindow::drawFrame(const std::function<void()>& composed)
{
    drawPlayFrame(composed);
}

// Static because the buffer belongs to the renderer and not to this object.
const QImage& HeadlessWindow::backBuffer()
{
    return buffer.image();
}

QString pictureName(char prefix, std::int32_t frame)
{
    // Padding to six digits keeps the names in frame order when sorted, up to frame 999999.
    return QStringLiteral("%1%2.png").arg(QChar::fromLatin1(prefix)).arg(frame, 6, 10, QChar(u'0'));
}

std::vector<Colour> playColours()
{
    std::set<Colour> colours{black, white, aqua};
    const auto take = [&](const Surface& s) {
        for (int y = 0; y < s.height(); ++y) {
            for (int x = 0; x < s.width(); ++x) {
                colours.insert(s.pixel(x, y));
            }
        }
    };
    for (int i = 0; i < kSheetCount; ++i) {
        take(sheetSurface(static_cast<SheetId>(i)));
    }
    take(picture(PictureId::ready));
    std::vector<Colour> all(colours.begin(), colours.end());
    // The set has already merged duplicates; past 255 colours, the last in its order are dropped.
    all.resize(std::min<std::size_t>(all.size(), 255));
    return all;
}

namespace {

// One writer for each processor the process may run on: the drawing
// between pictures is a small part of the work.
int writerThreads()
{
    // PngWriter holds up to four pictures per thread, so 16 threads mean at most 64 in memory.
    return std::min(usableProcessors(), 16);
}

}  // namespace

PictureResult writeReplayPictures(const ReplayScript& script, const PictureRequest& request)
{
    const bool pictures = !request.folder.isEmpty();
    const QDir folder(request.folder);
    if (pictures && !QDir().mkpath(request.folder)) {
        throw PictureError("cannot make the folder " + request.folder.toStdString());
    }
    HeadlessWindow window(script.pictures);
    PngWriter png(writerThreads());
    std::unique_ptr<GifMovie> movie;  // made with the first chosen frame
    std::unique_ptr<ReplayVideo> video;
    // Made before the run, not with the first chosen frame as the GIF is, because its sound must
    // follow the game from frame 1.
    if (!request.video.path.empty()) {
        try {
            video = std::make_unique<ReplayVideo>(request.video, kClientWidth, kClientHeight);
        } catch (const VideoError& e) {
            throw PictureError(e.what());
        }
    }
    const auto save = [&](const QImage& image, char prefix, std::int32_t frame) {
        if (!png.write(image, folder.filePath(pictureName(prefix, frame)))) {
            // A refused write means an earlier one failed, so the path named comes from finish and
            // may not be this frame's.
            throw PictureError("cannot write " + png.finish().value_or(QString()).toStdString());
        }
    };

    PictureResult result;
    ReplayWatch watch;
    watch.lastFrame = request.to;
    watch.draw = [&](std::int32_t frame) {
        const bool chosen = frame >= request.from;
        window.drawFrame([&] {
            if (chosen && pictures && request.buffers) {
                save(HeadlessWindow::backBuffer(), 'b', frame);
            }
        });
        if (!chosen) {
            return;
        }
        // Counts the frame whatever outputs are asked for; a count of 0 tells the caller that the
        // replay ended before from.
        ++result.chosen;
        if (pictures) {
            save(window.clientArea(), 'f', frame);
        }
        if (!request.gif.isEmpty()) {
            if (!movie) {
                movie =
                    std::make_unique<GifMovie>(request.gif.toStdString(), kClientWidth, kClientHeight, playColours());
            }
            movie->add(window.clientArea());
        }
        if (video) {
            video->picture(window.clientArea());
        }
    };
    if (video) {
        // Called for frames before from as well, with chosen false, so that the music keeps its
        // place.
        watch.ended = [&](std::int32_t frame, const WorldFrame& ended) {
            video->ended(frame, ended, frame >= request.from);
        };
    }
    try {
        result.lastFrame = runReplay(script, nullptr, watch);
        if (movie) {
            movie->finish();
        }
        if (video && result.chosen > 0) {
            video->finish();
        }
    } catch (const GifError& e) {
        throw PictureError(e.what());
    } catch (const VideoError& e) {
        throw PictureError(e.what());
    }
    // Without this check, a failure among the last queued pictures would go unreported, since the
    // writer's destructor discards the result.
    if (const auto failed = png.finish()) {
        throw PictureError("cannot write " + failed->toStdString());
    }
    return result;
}

}  // namespace zekra::replay
