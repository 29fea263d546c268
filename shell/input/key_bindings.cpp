/*
 * Maps key events to the actions of the main window and keeps the keys chosen for each. An event
 * becomes a key code, actionOf looks the code up among the chosen and the fixed keys, and
 * classifyKey then drops what belongs to a chord or an access key. Changes to the keys pass
 * refusalOf first, so bind and setKeys do not give one key to two actions. The controls in force
 * are one shared object, and replacing it calls the one registered follower.
 */
#include "shell/input/key_bindings.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>

#include "world/player.h"

namespace zekra {

namespace {

// The flag keeps the keypad's 8 a different code from the 8 of the digit row.
constexpr KeyCode keypad(int key)
{
    return key | static_cast<int>(Qt::KeypadModifier);
}

bool isCommand(KeyAction action)
{
    return maskOf(action) == 0;
}

// A letter or digit with Alt is an access key of the window's (Alt+S
// presses Start!), even when the letter alone steers.
bool isAccessKey(const QKeyEvent& event)
{
    const int key = event.key();
    const bool typed = (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
    // A keypad digit is excluded, so Alt with the keypad's 8 still steers up.
    return typed && (event.modifiers() & Qt::AltModifier) != 0 && (event.modifiers() & Qt::KeypadModifier) == 0;
}

}  // namespace

QString actionName(KeyAction action)
{
    // Indexed by the enum's value, so the names must stay in the order of KeyAction.
    static const char* const names[] = {"up", "down", "left", "right", "fire", "pause", "mute", "fullscreen", "button"};
    return QLatin1String(names[static_cast<int>(action)]);
}

std::uint16_t maskOf(KeyAction action)
{
    switch (action) {
    case KeyAction::up: return maskUp;
    case KeyAction::down: return maskDown;
    case KeyAction::left: return maskLeft;
    case KeyAction::right: return maskRight;
    case KeyAction::fire: return maskFire;
    // The 0 also makes isCommand true, which subjects the action to the chord rule in classifyKey.
    default: return 0;
    }
}

std::uint16_t virtualKeyOf(KeyAction action)
{
    switch (action) {
    case KeyAction::up: return vkUp;
    case KeyAction::down: return vkDown;
    case KeyAction::left: return vkLeft;
    case KeyAction::right: return vkRight;
    case KeyAction::fire: return vkSpace;
    default: return 0;
    }
}

// Modifiers other than the keypad flag are dropped, so Shift+W gives the code of W and still
// steers.
KeyCode keyCodeOf(const QKeyEvent& event)
{
    const int key = event.key();
    // Enter is the keypad's even where the event does not say so.
    if ((event.modifiers() & Qt::KeypadModifier) != 0 || key == Qt::Key_Enter) {
        return keypad(key);
    }
    return key;
}

QString keyName(KeyCode key)
{
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

QString keyDisplayName(KeyCode key)
{
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

std::optional<KeyCode> keyFromName(const QString& name)
{
    const QKeySequence sequence = QKeySequence::fromString(name.trimmed(), QKeySequence::PortableText);
    // An empty text counts 0 keys and "A, B" counts 2; both are turned down.
    if (sequence.count() != 1) {
        return std::nullopt;
    }
    const QKeyCombination combination = sequence[0];
    // A chord (Ctrl+F) is no key of its own; the keypad flag is part of the key.
    if (combination.key() == Qt::Key_unknown || (combination.keyboardModifiers() & ~Qt::KeypadModifier) != 0) {
        return std::nullopt;
    }
    // A plain "Enter" gets the flag too, or it would never equal the code that keyCodeOf makes for
    // that key.
    if (combination.key() == Qt::Key_Enter) {
        return keypad(Qt::Key_Enter);
    }
    return combination.toCombined();
}

bool isWindowKey(KeyCode key)
{
    switch (key & ~static_cast<int>(Qt::KeypadModifier)) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape: return true;
    default: return false;
    }
}

// The keypad steers as it always did, with NumLock on (digits) or off (its
// arrows).
const std::vector<KeyCode>& fixedKeysOf(KeyAction action)
{
    // The rows follow the order of KeyAction; fire, mute and fullscreen have no fixed key. The
    // table is static, so the returned reference stays valid.
    static const std::array<std::vector<KeyCode>, keyActionCount> fixed{
        std::vector<KeyCode>{keypad(Qt::Key_8), keypad(Qt::Key_Up)},
        std::vector<KeyCode>{keypad(Qt::Key_2), keypad(Qt::Key_Down)},
        std::vector<KeyCode>{keypad(Qt::Key_4), keypad(Qt::Key_Left)},
        std::vector<KeyCode>{keypad(Qt::Key_6), keypad(Qt::Key_Right)},
        std::vector<KeyCode>{},
        std::vector<KeyCode>{Qt::Key_Pause},
        std::vector<KeyCode>{},
        std::vector<KeyCode>{},
        std::vector<KeyCode>{keypad(Qt::Key_Enter)},
    };
    return fixed[static_cast<std::size_t>(action)];
}

KeyBindings KeyBindings::defaults()
{
    KeyBindings b;
    b.keys_ = {{
        {Qt::Key_Up, Qt::Key_W},
        {Qt::Key_Down, Qt::Key_S},
        {Qt::Key_Left, Qt::Key_A},
        {Qt::Key_Right, Qt::Key_D},
        {Qt::Key_Space},
        {Qt::Key_P},
        {Qt::Key_M},
        {Qt::Key_F11},
        {Qt::Key_Return},
    }};
    return b;
}

std::optional<KeyAction> KeyBindings::actionOf(KeyCode key) const
{
    for (const KeyAction action : keyActions) {
        const auto& chosen = keysOf(action);
        const auto& fixed = fixedKeysOf(action);
        if (std::ranges::find(chosen, key) != chosen.end() || std::ranges::find(fixed, key) != fixed.end()) {
            return action;
        }
    }
    return std::nullopt;
}

std::optional<KeyBindings::Refusal> KeyBindings::refusalOf(KeyAction action, KeyCode key) const
{
    if (isWindowKey(key)) {
        return Refusal::windowKey;
    }
    const auto owner = actionOf(key);
    if (!owner) {
        return std::nullopt;
    }
    // Tested before the owner is compared, so an action is refused even its own fixed key: the
    // keypad's 8 for up gives fixedKey, while W, already chosen for up, gives no refusal.
    const auto& fixed = fixedKeysOf(*owner);
    if (std::ranges::find(fixed, key) != fixed.end()) {
        return Refusal::fixedKey;
    }
    return *owner == action ? std::nullopt : std::optional(Refusal::otherAction);
}

std::optional<KeyBindings::Refusal> KeyBindings::bind(KeyAction action, int slot, KeyCode key)
{
    if (const auto refusal = refusalOf(action, key)) {
        return refusal;
    }
    auto& keys = keys_[index(action)];
    // refusalOf lets the action's own keys through, so a repeated key is settled here. With Up and
    // W chosen, W in slot 1 leaves only Up, and W in slot 0 changes nothing.
    if (const auto at = std::ranges::find(keys, key); at != keys.end()) {
        // The key of the slot pressed again leaves it, while another stays.
        if (keys.size() > 1 && at - keys.begin() == slot) {
            keys.erase(at);
        }
        return std::nullopt;
    }
    // A slot in use is overwritten. Otherwise the key is appended while there is room, and with
    // both places taken it replaces the last one.
    if (slot >= 0 && static_cast<std::size_t>(slot) < keys.size()) {
        keys[static_cast<std::size_t>(slot)] = key;
    } else if (keys.size() < keysPerAction) {
        keys.push_back(key);
    } else {
        keys.back() = key;
    }
    return std::nullopt;
}

std::vector<KeyCode> KeyBindings::setKeys(KeyAction action, const std::vector<KeyCode>& keys)
{
    // The list passed in must not be this action's own keysOf list, which would be emptied here
    // before the loop reads it.
    clear(action);
    std::vector<KeyCode> left;
    for (const KeyCode key : keys) {
        // The size test comes first: of Up, W, W for up, the third key is returned because both
        // places are full, while of W, W the second is dropped without being returned.
        if (keysOf(action).size() >= keysPerAction || refusalOf(action, key)) {
            left.push_back(key);
        } else if (std::ranges::find(keysOf(action), key) == keysOf(action).end()) {
            keys_[index(action)].push_back(key);
        }
    }
    return left;
}

namespace {

Controls& chosenControls()
{
    // Made at the first call, with the default keys until setPlayerControls replaces them.
    static Controls chosen;
    return chosen;
}

std::function<void()>& controlsFollower()
{
    static std::function<void()> follower;
    return follower;
}

}  // namespace

const Controls& playerControls()
{
    return chosenControls();
}

void setPlayerControls(const Controls& controls)
{
    // Stored before the follower runs, so a follower that reads playerControls gets the new
    // choice.
    chosenControls() = controls;
    if (controlsFollower()) {
        controlsFollower()();
    }
}

void followPlayerControls(std::function<void()> changed)
{
    // Replaces the follower set before; an empty function ends the following.
    controlsFollower() = std::move(changed);
}

KeyPress classifyKey(const QKeyEvent& event, const KeyBindings& bindings)
{
    KeyPress press;
    // Set before the early returns, so a repeat is reported even when no action is.
    press.repeat = event.isAutoRepeat();
    const auto action = bindings.actionOf(keyCodeOf(event));
    if (!action) {
        return press;
    }
    constexpr auto chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // A command is never part of a chord; a steering or fire key is held
    // whatever else is, but never let go of by a chord's absence.
    if (isCommand(*action) && (event.modifiers() & chords) != 0) {
        return press;
    }
    // Only the press is dropped. Alt+S steers nowhere, but releasing S with Alt down still reports
    // down, so a key held since before Alt can be let go.
    if (!isCommand(*action) && event.type() == QEvent::KeyPress && isAccessKey(event)) {
        return press;
    }
    press.action = action;
    return press;
}

}  // namespace zekra
