#pragma once
// The mixer used offline, for sound written to a file instead of played:
// the device is SDL's silent one, which only sets the format the effects
// are converted to; nothing is mixed on its own. The caller asks for each
// stretch of sound and gets the music hook's and the effect channel's mix,
// as the device would have mixed them.

#include <cstdint>
#include <memory>
#include <string>

namespace zekra::media {

class OfflineMixer {
public:
    // Opens the silent device; the music hook is then called only by mix().
    OfflineMixer();
    ~OfflineMixer();
    OfflineMixer(const OfflineMixer&) = delete;
    OfflineMixer& operator=(const OfflineMixer&) = delete;

    // Starts the effect file on the effect channel, cutting off the one
    // sounding; a missing or unreadable file leaves the channel silent.
    void playEffect(const std::string& path);

    // The next `frames` stereo frames: the music hook's, then the effect
    // channel at its volume on top.
    void mix(std::int16_t* stereo, int frames);

private:
    struct Effects;
    std::unique_ptr<Effects> effects_;
};

}  // namespace zekra::media
