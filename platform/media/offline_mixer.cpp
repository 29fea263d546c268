/*
 * Mixes the current tune and one effect into the caller's buffer, at the pace of the calls rather
 * than of a device. An effect is decoded when first asked for and kept by path; starting it sets a
 * chunk and a byte offset, which each mix then moves on until the chunk runs out.
 */
#include "platform/media/offline_mixer.h"

#include <algorithm>
#include <map>

#include "platform/loader/sound_libraries.h"
#include "platform/media/audio_device.h"
#include "platform/media/media_file.h"
#include "platform/media/music_stream.h"

namespace zekra::media {

// The effect files decoded as the mixer holds them, and the one sounding.
struct OfflineMixer::Effects {
    std::map<std::string, Mix_Chunk*> chunks;
    Mix_Chunk* playing = nullptr;
    Uint32 at = 0;  // bytes of it already mixed

    ~Effects()
    {
        for (auto& [name, chunk] : chunks) {
            if (chunk != nullptr) {
                loader::mixer()->Mix_FreeChunk(chunk);
            }
        }
    }

    Mix_Chunk* chunk(const std::string& path)
    {
        if (const auto found = chunks.find(path); found != chunks.end()) {
            return found->second;
        }
        Mix_Chunk* decoded = nullptr;
        const loader::MixerFunctions* mix = loader::mixer();
        auto file = mix != nullptr ? MediaFile::open(path.c_str()) : std::nullopt;
        if (const auto bytes = file ? file->read() : std::nullopt) {
            SDL_RWops* source = loader::sdl()->SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            decoded = source != nullptr ? mix->Mix_LoadWAV_RW(source, 1) : nullptr;
        }
        // A failure is kept as null too, so a bad path is not tried again.
        chunks.emplace(path, decoded);
        return decoded;
    }
};

OfflineMixer::OfflineMixer() : effects_(std::make_unique<Effects>())
{
    if (const loader::SdlFunctions* sdl = loader::sdl()) {
        // Must come before the device is opened; the override priority beats a driver set in the
        // environment.
        sdl->SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    if (ensureAudioDevice()) {
        loader::mixer()->Mix_HookMusic(nullptr, nullptr);
    }
}

OfflineMixer::~OfflineMixer() = default;

void OfflineMixer::playEffect(const std::string& path)
{
    effects_->playing = effects_->chunk(path);
    effects_->at = 0;
}

void OfflineMixer::mix(std::int16_t* stereo, int frames)
{
    const int bytes = frames * 4;
    auto* stream = reinterpret_cast<std::uint8_t*>(stereo);
    // The music hook leaves the buffer untouched when nothing plays, and the effect is added to
    // what is there.
    std::fill(stereo, stereo + std::size_t(frames) * 2, std::int16_t{0});
    music::mix(nullptr, stream, bytes);
    Mix_Chunk* const chunk = effects_->playing;
    if (chunk == nullptr) {
        return;
    }
    // As the mixer mixes a channel: its bytes at the channel's volume.
    const int volume = loader::mixer()->Mix_Volume(effectChannel, -1) * chunk->volume / MIX_MAX_VOLUME;
    // The offset never passes the chunk's length, so the subtraction cannot wrap. With 1024 frames
    // (4096 bytes) a call, a 10000-byte chunk gives 4096, 4096, then 1808, and is dropped.
    const Uint32 count = std::min<Uint32>(static_cast<Uint32>(bytes), chunk->alen - effects_->at);
    loader::sdl()->SDL_MixAudioFormat(stream, chunk->abuf + effects_->at, AUDIO_S16SYS, count, volume);
    effects_->at += count;
    if (effects_->at >= chunk->alen) {
        effects_->playing = nullptr;
    }
}

}  // namespace zekra::media
