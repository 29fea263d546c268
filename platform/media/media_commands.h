#pragma once
// The command-string media interface, for one MIDI sequencer device:
//   "open <file> [alias <name>]", "play <name>", "stop <name>",
//   "seek <name> to start", "close <name>".
// "stop" keeps the position and "play" resumes there; "seek ... to start"
// rewinds without playing; "close" frees the device. A command that fails
// changes nothing.

#include "platform/media/command_parser.h"

namespace zekra::media {

// Sends one command. No reply text is written when replyLength is 0 (the
// reply buffer may then be the command itself); otherwise an empty reply.
// The notification window is not used.
MciError mciSendString(const char* command, char* reply, unsigned replyLength, void* notifyWindow);

}  // namespace zekra::media
