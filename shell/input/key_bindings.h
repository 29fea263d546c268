#pragma once
// The player's keys: the actions of the main window, up to two keys of the
// player's choice for each, and the fixed keys that stay whatever is chosen
// (the keypad's four moves, the Pause key, the keypad's Enter). A key is a
// toolkit key code, with the keypad flag for the keypad's own keys, named in
// the settings file as the toolkit's portable key text writes it.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/input/game_pads.h"

class QKeyEvent;

namespace zekra {

// In the order a conflict is settled: of two actions given one key, the
// later one loses it.
enum class KeyAction { up, down, left, right, fire, pause, mute, fullscreen, button };
inline constexpr int keyActionCount = 9;
inline constexpr int keysPerAction = 2;

inline constexpr std::array<KeyAction, keyActionCount> keyActions{
    KeyAction::up,    KeyAction::down, KeyAction::left,       KeyAction::right, KeyAction::fire,
    KeyAction::pause, KeyAction::mute, KeyAction::fullscreen, KeyAction::button};

// The action's entry in the settings file ("up", "fire", ...).
QString actionName(KeyAction action);
// The key bit the action holds, or 0 for the actions that are commands.
std::uint16_t maskOf(KeyAction action);
// The key table's virtual-key code that stands for a steering or fire
// action's bit.
std::uint16_t virtualKeyOf(KeyAction action);

using KeyCode = int;  // Qt::Key, or'ed with Qt::KeypadModifier on the keypad

// The key an event is of: its key, with the keypad flag when it came from
// the keypad (the keypad's Enter always does).
KeyCode keyCodeOf(const QKeyEvent& event);
// "Left", "A", "Num+8"; parsing gives nothing for a text that names no key,
// or more than one.
QString keyName(KeyCode key);
QString keyDisplayName(KeyCode key);  // as the interface shows it
std::optional<KeyCode> keyFromName(const QString& name);

// Keys the window keeps for itself (Alt and its access keys, Tab, Esc) and
// the fixed keys can be given to no action.
bool isWindowKey(KeyCode key);
const std::vector<KeyCode>& fixedKeysOf(KeyAction action);

class KeyBindings {
public:
    // Up, W; Down, S; Left, A; Right, D; Space; P; M; F11; Return.
    static KeyBindings defaults();

    const std::vector<KeyCode>& keysOf(KeyAction action) const { return keys_[index(action)]; }
    // The action a key acts as (fixed keys included), or nothing.
    std::optional<KeyAction> actionOf(KeyCode key) const;

    // Why a key cannot be given to an action, or nothing when it can.
    enum class Refusal { windowKey, fixedKey, otherAction };
    std::optional<Refusal> refusalOf(KeyAction action, KeyCode key) const;
    // Puts `key` into the action's slot (0 or 1), or adds it when `slot` is
    // past the keys it has; the key already in that slot is taken out
    // instead, as long as the action keeps another. Returns the refusal
    // instead when it cannot.
    std::optional<Refusal> bind(KeyAction action, int slot, KeyCode key);
    // Leaves the action with the keys given, as far as they are free: keys
    // of the window, fixed keys and keys taken already are left out and
    // named in the result.
    std::vector<KeyCode> setKeys(KeyAction action, const std::vector<KeyCode>& keys);
    void clear(KeyAction action) { keys_[index(action)].clear(); }

    bool operator==(const KeyBindings&) const = default;

private:
    static std::size_t index(KeyAction action) { return static_cast<std::size_t>(action); }
    std::array<std::vector<KeyCode>, keyActionCount> keys_;
};

// One key event as the main window acts on it, worked out once: the action
// it is of (none when a chord makes it the window's or another control's),
// and whether it is an auto-repeat.
struct KeyPress {
    std::optional<KeyAction> action;
    bool repeat = false;
};
KeyPress classifyKey(const QKeyEvent& event, const KeyBindings& bindings);

// Everything the player chooses of the controls: keys and controller.
struct Controls {
    KeyBindings keys = KeyBindings::defaults();
    input::PadChoices pad;

    bool operator==(const Controls&) const = default;
};

// The controls of this run, as the settings file gave them or the player
// chose them since. Whoever follows them (the main window's shortcuts, the
// controllers) is told of every change.
const Controls& playerControls();
void setPlayerControls(const Controls& controls);
void followPlayerControls(std::function<void()> changed);

}  // namespace zekra
