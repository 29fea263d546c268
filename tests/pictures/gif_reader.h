#pragma once
// An animated GIF read back with giflib and played out: the picture shown
// in every 1/50 s step.

#include <QImage>
#include <string>
#include <vector>

namespace zekra::testing {

struct PlayedGif {
    std::vector<QImage> steps;  // one per 1/50 s
    int width = 0;
    int height = 0;
    bool loops = false;         // a looping application extension comes first
    int frames = 0;             // frames stored in the file
    std::string problem;        // why the file could not be played, if it could not
};

PlayedGif playGif(const std::string& path);

}  // namespace zekra::testing
