#include "platform/media/simple_sound.h"

#include "platform/media/audio_device.h"

#include <SDL_mixer.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <string>

namespace zekra::media {

namespace {

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// A file already heard, kept decoded so that playing it again costs no disk
// read; it is read afresh when the file on disk has changed.
struct LoadedEffect {
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    timespec modified{};
    off_t size = 0;
};

std::map<std::string, LoadedEffect>& loaded()
{
    static std::map<std::string, LoadedEffect> effects;
    return effects;
}

bool sameFile(const LoadedEffect& effect, const struct stat& st)
{
    return effect.size == st.st_size && effect.modified.tv_sec == st.st_mtim.tv_sec &&
           effect.modified.tv_nsec == st.st_mtim.tv_nsec;
}

Mix_Chunk* chunkFor(const char* file)
{
    struct stat st{};
    if (stat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
        loaded().erase(file);
        return nullptr;
    }
    auto found = loaded().find(file);
    if (found != loaded().end() && sameFile(found->second, st)) {
        return found->second.chunk.get();
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file);
    if (chunk == nullptr) {
        loaded().erase(file);
        return nullptr;
    }
    LoadedEffect& effect = loaded()[file];
    effect.chunk.reset(chunk);
    effect.modified = st.st_mtim;
    effect.size = st.st_size;
    return chunk;
}

}  // namespace

bool sndPlaySound(const char* file, unsigned)
{
    if (!ensureAudioDevice()) {
        return false;
    }
    // Cut off the effect still sounding before its chunk may be replaced.
    Mix_HaltChannel(effectChannel);
    if (file == nullptr) {
        return false;
    }
    Mix_Chunk* chunk = chunkFor(file);
    if (chunk == nullptr) {
        return false;  // Difference 12: no default sound to fall back on
    }
    return Mix_PlayChannel(effectChannel, chunk, 0) == effectChannel;
}

}  // namespace zekra::media
