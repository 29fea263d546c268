#pragma once
// A replay's chosen frames as a video with the sound the window would have
// played, in step: each play frame is one picture and 882 frames of sound.

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>

#include "tools/replay/offline_sound.h"
#include "tools/replay/video_encoder.h"
#include "world/replay/replay_run.h"

namespace zekra::replay {

struct VideoRequest {
    std::string path;  // none when empty
    int scale = 1;
    bool lossless = false;
    std::string sounds = ".";
};

class ReplayVideo {
public:
    ReplayVideo(const VideoRequest& request, int width, int height);

    // A chosen frame's picture, before its end.
    void picture(const QImage& clientArea);
    // Every frame's end, chosen or not: the sound moves on; a chosen
    // frame's is written.
    void ended(std::int32_t frame, const WorldFrame& result, bool chosen);
    void finish() { encoder_.finish(); }

private:
    int scale_;
    OfflineSound sound_;
    VideoEncoder encoder_;
};

}  // namespace zekra::replay
