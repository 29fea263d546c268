#include "platform/media/simple_sound.h"

#include "platform/loader/shared_library.h"
#include "platform/loader/sound_libraries.h"
#include "platform/media/audio_device.h"
#include "platform/media/media_file.h"
#include "platform/media/wav_check.h"

#include <exception>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zekra::media {

namespace {

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { loader::mixer()->Mix_FreeChunk(chunk); }
};

// A file already heard, kept decoded so that playing it again costs no disk
// read; it is read afresh when the file on disk has changed.
struct LoadedEffect {
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    FileStamp stamp;
};

std::map<std::string, LoadedEffect>& loaded()
{
    static std::map<std::string, LoadedEffect> effects;
    return effects;
}

// The mixer converts into a working buffer several times the size of the
// converted sound (the converter's own samples at the device rate) and keeps
// all of it; an effect kept for the whole game keeps only what it plays.
void fitToSound(Mix_Chunk& chunk)
{
    if (chunk.allocated != 1 || chunk.abuf == nullptr || chunk.alen == 0) {
        return;
    }
    if (auto* fitted = static_cast<Uint8*>(loader::sdl()->SDL_realloc(chunk.abuf, chunk.alen))) {
        chunk.abuf = fitted;
    }
}

Mix_Chunk* decode(const char* name, MediaFile& file)
{
    const auto bytes = file.read();
    if (!bytes) {
        sayRefused(name, "cannot be read whole");
        return nullptr;
    }
    if (const auto refusal = wavRefusal(*bytes)) {
        sayRefused(name, *refusal);
        return nullptr;
    }
    // Called only with the device open, so with both libraries loaded.
    const loader::SdlFunctions& sdl = *loader::sdl();
    SDL_RWops* source = sdl.SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    Mix_Chunk* chunk = source != nullptr ? loader::mixer()->Mix_LoadWAV_RW(source, 1) : nullptr;
    if (chunk == nullptr) {
        sayRefused(name, std::string("not a WAV effect that can be played (") + sdl.SDL_GetError() + ")");
    } else {
        fitToSound(*chunk);
    }
    return chunk;
}

Mix_Chunk* chunkFor(const char* name)
{
    std::string why;
    auto file = MediaFile::open(name, &why);
    if (!file) {
        if (!why.empty()) {
            sayRefused(name, why);
        }
        loaded().erase(name);
        return nullptr;
    }
    auto found = loaded().find(name);
    if (found != loaded().end() && found->second.stamp == file->stamp()) {
        return found->second.chunk.get();
    }
    Mix_Chunk* chunk = decode(name, *file);
    if (chunk == nullptr) {
        loaded().erase(name);
        return nullptr;
    }
    LoadedEffect& effect = loaded()[name];
    effect.chunk.reset(chunk);
    effect.stamp = file->stamp();
    return chunk;
}

void prepareOne(const char* file)
{
    if (file == nullptr || !ensureAudioDevice()) {
        return;
    }
    try {
        chunkFor(file);
    } catch (const std::exception&) {
        loaded().erase(file);  // no memory for it: it plays nothing when asked
    }
}

// The effects prepared beside the start-up: opening the sound device waits
// for the tune's thread, which opens it too, and the first title frame need
// wait for neither.
std::future<void>& preparation()
{
    static std::future<void> running;
    return running;
}

}  // namespace

void prepareSound(const char* file)
{
    finishPreparingSounds();
    prepareOne(file);
}

void prepareSounds(std::vector<std::string> files)
{
    finishPreparingSounds();
    loaded();  // made before the thread, so it outlives it
    preparation() = std::async(std::launch::async, [files = std::move(files)] {
        for (const std::string& file : files) {
            prepareOne(file.c_str());
        }
        releaseThreadAudioState();
    });
}

void finishPreparingSounds()
{
    if (preparation().valid()) {
        loader::needLibrariesNow();  // the preparation may be waiting for them
        preparation().get();
    }
}

bool sndPlaySound(const char* file, unsigned)
{
    finishPreparingSounds();
    if (!ensureAudioDevice()) {
        return false;
    }
    const loader::MixerFunctions& mix = *loader::mixer();
    // Cut off the effect still sounding before its chunk may be replaced.
    mix.Mix_HaltChannel(effectChannel);
    if (file == nullptr) {
        return false;
    }
    try {
        Mix_Chunk* chunk = chunkFor(file);
        if (chunk == nullptr) {
            return false;  // Difference 12: no default sound to fall back on
        }
        if (mix.Mix_PlayChannel(effectChannel, chunk, 0) != effectChannel) {
            return false;
        }
    } catch (const std::exception&) {
        return false;  // no memory for the file: nothing plays, the game goes on
    }
    return true;
}

}  // namespace zekra::media
