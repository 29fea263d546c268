/*
 * Scales and encodes the chosen pictures and renders the sound that goes with them. For a chosen
 * frame, picture comes first and ended after it.
 */
#include "tools/replay/replay_video.h"

namespace zekra::replay {

ReplayVideo::ReplayVideo(const VideoRequest& request, int width, int height)
    : scale_(request.scale),
      sound_(request.sounds),
      encoder_(request.path, width * request.scale, height * request.scale, request.lossless)
{
}

void ReplayVideo::picture(const QImage& clientArea)
{
    if (scale_ == 1) {
        encoder_.addPicture(clientArea);
        return;
    }
    // Whole blocks: each pixel repeated, never blended with its neighbours.
    encoder_.addPicture(clientArea.scaled(clientArea.width() * scale_, clientArea.height() * scale_,
                                          Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void ReplayVideo::ended(std::int32_t frame, const WorldFrame& result, bool chosen)
{
    // Rendered even when not chosen: the tune starts at frame 1 and its loop check counts from
    // there, so skipping frames would shift the music.
    const auto& samples = sound_.frame(frame, result.effect, result.gameOver);
    if (chosen) {
        encoder_.addSound(samples.data(), kSoundFramesPerPlayFrame);
    }
}

}  // namespace zekra::replay
