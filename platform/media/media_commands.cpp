#include "platform/media/media_commands.h"

#include "platform/media/audio_device.h"

#include <SDL_mixer.h>

#include <array>
#include <fstream>
#include <optional>
#include <string>

namespace zekra::media {

namespace {

enum class Position { atStart, playing, paused };

struct MusicDevice {
    std::string alias;
    Mix_Music* music = nullptr;
    Position position = Position::atStart;
};

std::optional<MusicDevice> device;

// A Standard MIDI File starts with its header chunk; anything else would be
// accepted by the synthesiser and then play nothing.
bool isMidiFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::array<char, 8> head{};
    if (!in.read(head.data(), head.size())) {
        return false;
    }
    constexpr std::array<char, 8> expected{'M', 'T', 'h', 'd', 0, 0, 0, 6};
    return head == expected;
}

MciError open(const Command& c)
{
    if (device) {
        return device->alias == c.alias ? MciError::aliasInUse : MciError::deviceBusy;
    }
    if (!isMidiFile(c.file)) {
        return MciError::fileNotLoaded;
    }
    if (!ensureAudioDevice()) {
        return MciError::noAudio;
    }
    Mix_Music* music = Mix_LoadMUS(c.file.c_str());
    if (music == nullptr) {
        return MciError::fileNotLoaded;
    }
    device = MusicDevice{c.alias, music, Position::atStart};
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

// FluidSynth cannot seek: halting and starting afresh is the rewind.
void rewind(MusicDevice& d)
{
    Mix_HaltMusic();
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
