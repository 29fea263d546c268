#include "platform/media/media_commands.h"

#include "platform/media/media_file.h"
#include "platform/media/midi_file.h"
#include "platform/media/music_stream.h"

#include <exception>
#include <optional>
#include <string>

namespace zekra::media {

namespace {

// The one sequencer device, by the alias it was opened under.
std::optional<std::string> openAlias;

MciError open(const Command& c)
{
    if (openAlias) {  // Difference 11: one device at a time
        return *openAlias == c.alias ? MciError::aliasInUse : MciError::deviceBusy;
    }
    std::string why;
    auto file = MediaFile::open(c.file.c_str(), &why);
    auto bytes = file ? file->read() : std::nullopt;
    if (file && !bytes) {
        why = "cannot be read whole";
    }
    // Difference 11: only a file with a MIDI header opens; anything else
    // would be taken by the synthesiser and then play nothing.
    if (bytes && !isMidiHeader(*bytes)) {
        why = "not a MIDI file";
    }
    if (!why.empty()) {
        sayRefused(c.file, why);  // Difference 55
    }
    if (!bytes || !isMidiHeader(*bytes)) {
        return MciError::fileNotLoaded;
    }
    // The device opens on the synthesiser's thread, with the soundfont.
    music::load(std::move(*bytes), c.file);
    openAlias = c.alias;
    return MciError::none;
}

MciError run(const Command& c)
{
    if (c.verb == Verb::open) {
        return open(c);
    }
    if (!openAlias || *openAlias != c.alias) {
        return MciError::aliasNotOpen;
    }
    switch (c.verb) {
    case Verb::play: music::play(); break;
    case Verb::stop: music::stop(); break;
    case Verb::seekToStart: music::rewind(); break;
    case Verb::close:
        music::unload();
        openAlias.reset();
        break;
    case Verb::open: break;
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
    // A failure is an answer, never an exception out of the command.
    try {
        const auto parsed = parseCommand(command);
        if (const auto* error = std::get_if<MciError>(&parsed)) {
            return *error;
        }
        return run(std::get<Command>(parsed));
    } catch (const std::exception&) {
        return MciError::outOfResources;  // no memory or no thread to be had
    }
}

}  // namespace zekra::media
