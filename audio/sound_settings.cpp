#include "audio/sound_settings.h"

#include "platform/media/audio_device.h"
#include "platform/media/music_stream.h"
#include "world/settings.h"

#include <algorithm>

namespace zekra {

namespace {

bool muted = false;

// A square law, near enough to how loudness is heard: 50 is about -12 dB.
float gainOf(int volume)
{
    const float v = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
    return v * v;
}

}  // namespace

void applySoundSettings()
{
    media::music::setGain(muted ? 0.0f : gainOf(settings.musicVolume));
    media::setEffectsGain(muted ? 0.0f : gainOf(settings.effectsVolume));
}

void toggleMute()
{
    setMuted(!muted);
}

void setMuted(bool on)
{
    muted = on;
    applySoundSettings();
}

bool soundMuted()
{
    return muted;
}

}  // namespace zekra
