/*
 * Turns key events into virtual-key codes by a fixed table, without consulting the player's
 * bindings. The lookup itself ignores auto-repeats and releases alike; virtualKeyOf filters the
 * repeats out ahead of it, while isGameKey counts them.
 */
#include "shell/input/key_codes.h"

#include <QKeyEvent>

#include "world/player.h"

namespace zekra {

namespace {

std::optional<std::uint16_t> keyTableCode(const QKeyEvent& event)
{
    // Only the digits depend on this flag; the arrows match with or without it.
    const bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
    switch (event.key()) {
    // Arrows, and the keypad's arrows with NumLock off.
    case Qt::Key_Up:
        return vkUp;
    case Qt::Key_Down:
        return vkDown;
    case Qt::Key_Left:
        return vkLeft;
    case Qt::Key_Right:
        return vkRight;
    case Qt::Key_Space:
        return vkSpace;
    // The keypad's digits with NumLock on; the digit row is not a steering key.
    case Qt::Key_8:
        return keypad ? std::optional<std::uint16_t>(vkNumpad8) : std::nullopt;
    case Qt::Key_2:
        return keypad ? std::optional<std::uint16_t>(vkNumpad2) : std::nullopt;
    case Qt::Key_4:
        return keypad ? std::optional<std::uint16_t>(vkNumpad4) : std::nullopt;
    case Qt::Key_6:
        return keypad ? std::optional<std::uint16_t>(vkNumpad6) : std::nullopt;
    default:
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::uint16_t> virtualKeyOf(const QKeyEvent& event)
{
    // A held arrow thus gives a code for its press and its release, and nothing in between.
    if (event.isAutoRepeat()) {
        return std::nullopt;
    }
    return keyTableCode(event);
}

bool isGameKey(const QKeyEvent& event)
{
    return keyTableCode(event).has_value();
}

bool isPauseKey(const QKeyEvent& event)
{
    // Without the repeat test, holding P would count as many presses.
    if (event.isAutoRepeat() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    return event.key() == Qt::Key_P || event.key() == Qt::Key_Pause;
}

}  // namespace zekra
