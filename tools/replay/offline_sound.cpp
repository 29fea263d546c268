#include "tools/replay/offline_sound.h"

#include <chrono>
#include <thread>

#include "audio/sound_settings.h"
#include "platform/media/media_file.h"
#include "platform/media/music_stream.h"

namespace zekra::replay {

namespace {

// The music loop check's 190000 ms, in 20 ms play frames.
constexpr std::int32_t kLoopMilliseconds = 190000;
constexpr std::int32_t kFrameMilliseconds = 20;

}  // namespace

OfflineSound::OfflineSound(const std::string& folder) : folder_(folder)
{
    // The levels the game sets, at their designed values.
    applySoundSettings();
    auto file = media::MediaFile::open((folder + "/bgm.mid").c_str());
    if (auto tune = file ? file->read() : std::nullopt) {
        media::music::load(std::move(*tune));
    }
}

OfflineSound::~OfflineSound()
{
    media::music::unload();
}

const std::array<std::int16_t, 2 * kSoundFramesPerPlayFrame>& OfflineSound::frame(std::int32_t n, const char* effect,
                                                                                  bool gameOver)
{
    if (n == 1) {
        media::music::rewind();  // Start: "play BGM" from the beginning
        media::music::play();
        musicOn_ = true;
        lastLoop_ = 0;
    }
    if (effect != nullptr) {
        mixer_.playEffect(folder_ + "/" + effect);
    }
    // The game over stops the music; otherwise the loop check restarts it
    // once more than 190 s have passed since Start or the last restart.
    if (gameOver) {
        media::music::stop();
        musicOn_ = false;
    } else if ((n - lastLoop_) * kFrameMilliseconds > kLoopMilliseconds) {
        media::music::rewind();
        media::music::play();
        lastLoop_ = n;
    }
    // Offline nothing may be skipped: wait for the tune's rendering.
    while (musicOn_ && !media::music::readyFor(kSoundFramesPerPlayFrame)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    mixer_.mix(samples_.data(), kSoundFramesPerPlayFrame);
    return samples_;
}

}  // namespace zekra::replay
