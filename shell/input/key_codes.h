#pragma once
// Translation of the toolkit's key events to the virtual-key codes of the
// key table.

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace zekra {

// The virtual-key code of a steering or fire key, or nothing for any other
// key and for the auto-repeats that X11 sends while a key is held (a held key
// stays held).
std::optional<std::uint16_t> virtualKeyOf(const QKeyEvent& event);

// Whether the event is one of the game's steering or fire keys, auto-repeats
// included.
bool isGameKey(const QKeyEvent& event);

// P, or the Pause key: pause and resume play. Not with Ctrl, Alt or Meta,
// and not its auto-repeats.
bool isPauseKey(const QKeyEvent& event);

}  // namespace zekra
