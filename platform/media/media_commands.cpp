#include "platform/media/media_commands.h"

#include "platform/media/audio_device.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace zekra::media {

namespace {

enum class Position { atStart, playing, paused };

struct MusicDevice {
    std::string alias;
    std::vector<char> file;  // the whole MIDI file, to start it afresh
    Mix_Music* music = nullptr;
    Position position = Position::atStart;
};

std::optional<MusicDevice> device;

std::optional<std::vector<char>> readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Difference 11: only a file with a MIDI header opens. A Standard MIDI File
// starts with its header chunk; anything else would be accepted by the
// synthesiser and then play nothing.
bool isMidiFile(const std::vector<char>& bytes)
{
    constexpr char header[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    return bytes.size() > sizeof header && std::equal(std::begin(header), std::end(header), bytes.begin());
}

Mix_Music* load(const std::vector<char>& bytes)
{
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return source != nullptr ? Mix_LoadMUSType_RW(source, MUS_MID, 1) : nullptr;
}

MciError open(const Command& c)
{
    if (device) {  // Difference 11: one device at a time
        return device->alias == c.alias ? MciError::aliasInUse : MciError::deviceBusy;
    }
    auto bytes = readFile(c.file);
    if (!bytes || !isMidiFile(*bytes)) {
        return MciError::fileNotLoaded;
    }
    if (!ensureAudioDevice()) {
        return MciError::noAudio;
    }
    Mix_Music* music = load(*bytes);
    if (music == nullptr) {
        return MciError::fileNotLoaded;
    }
    device = MusicDevice{c.alias, std::move(*bytes), music, Position::atStart};
    return MciError::none;
}

void play(MusicDevice& d)
{
    switch (d.position) {
    case Position::atStart:
        Mix_PlayMusic(d.music, 1);
        break;
    case Position::paused:
        Mix_ResumeMusic();
        break;
    case Position::playing:
        return;
    }
    d.position = Position::playing;
}

void stop(MusicDevice& d)
{
    if (d.position == Position::playing) {
        Mix_PauseMusic();
        d.position = Position::paused;
    }
}

// Difference 10: FluidSynth can neither seek nor start over once played: the
// rewind loads the tune afresh from memory. Should that fail, the old one stays halted.
void rewind(MusicDevice& d)
{
    Mix_HaltMusic();
    if (d.position != Position::atStart) {
        if (Mix_Music* fresh = load(d.file)) {
            Mix_FreeMusic(d.music);
            d.music = fresh;
        }
    }
    d.position = Position::atStart;
}

void close()
{
    Mix_HaltMusic();
    Mix_FreeMusic(device->music);
    device.reset();
}

MciError run(const Command& c)
{
    if (c.verb == Verb::open) {
        return open(c);
    }
    if (!device || device->alias != c.alias) {
        return MciError::aliasNotOpen;
    }
    switch (c.verb) {
    case Verb::play:
        play(*device);
        break;
    case Verb::stop:
        stop(*device);
        break;
    case Verb::seekToStart:
        rewind(*device);
        break;
    case Verb::close:
        close();
        break;
    case Verb::open:
        break;
    }
    return MciError::none;
}

}  // namespace

MciError mciSendString(const char* command, char* reply, unsigned replyLength, void*)
{
    if (reply != nullptr && replyLength > 0) {
        reply[0] = '\0';
    }
    if (command == nullptr) {
        return MciError::malformed;
    }
    const auto parsed = parseCommand(command);
    if (const auto* error = std::get_if<MciError>(&parsed)) {
        return *error;
    }
    return run(std::get<Command>(parsed));
}

}  // namespace zekra::media
