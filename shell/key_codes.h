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

}  // namespace zekra
