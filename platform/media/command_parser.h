#pragma once
// Reading one media command string into its verb and operands. Keywords
// and aliases are matched without regard to case; operands are separated
// by blanks.

#include <string>
#include <variant>

namespace zekra::media {

// The error codes of the command interface (0 is success).
enum class MciError : unsigned {
    none = 0,
    unknownVerb,     // the first word is no command
    malformed,       // empty text, missing or extra operands
    aliasNotOpen,    // no device is open under that alias
    aliasInUse,      // "open" with an alias already open
    deviceBusy,      // a second device while one is open
    fileNotLoaded,   // the file is missing, unreadable, too large or no MIDI file
    outOfResources,  // memory or a thread could not be had; nothing changed
};

enum class Verb { open, play, seekToStart, stop, close };

struct Command {
    Verb verb;
    std::string alias;  // lower case
    std::string file;   // "open" only, as written
};

// The command, or the error that a malformed text gives.
std::variant<Command, MciError> parseCommand(const std::string& text);

}  // namespace zekra::media
