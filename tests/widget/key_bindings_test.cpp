// Toolkit key events to the player's actions: the default keys, the fixed
// keypad and Pause keys, auto-repeats marked, chords that make a key the
// window's, names as the settings file writes them, and the refusals of
// keys that cannot be given to an action.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "shell/input/key_bindings.h"
#include "world/player.h"
#include "world/world_state.h"

namespace zekra {
namespace {

using A = KeyAction;
constexpr auto none = std::optional<KeyAction>();

constexpr KeyCode kp(int key)
{
    return key | static_cast<int>(Qt::KeypadModifier);
}

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<KeyAction> want;  // of a key-down
};

TEST(KeyBindings, DefaultKeysActAsTheirActions)
{
    const KeyCase cases[] = {
        {"up arrow", Qt::Key_Up, Qt::NoModifier, A::up},
        {"down arrow", Qt::Key_Down, Qt::NoModifier, A::down},
        {"left arrow", Qt::Key_Left, Qt::NoModifier, A::left},
        {"right arrow", Qt::Key_Right, Qt::NoModifier, A::right},
        {"W", Qt::Key_W, Qt::NoModifier, A::up},
        {"S", Qt::Key_S, Qt::NoModifier, A::down},
        {"A", Qt::Key_A, Qt::NoModifier, A::left},
        {"D", Qt::Key_D, Qt::NoModifier, A::right},
        {"space", Qt::Key_Space, Qt::NoModifier, A::fire},
        {"keypad 8, NumLock on", Qt::Key_8, Qt::KeypadModifier, A::up},
        {"keypad 2, NumLock on", Qt::Key_2, Qt::KeypadModifier, A::down},
        {"keypad 4, NumLock on", Qt::Key_4, Qt::KeypadModifier, A::left},
        {"keypad 6, NumLock on", Qt::Key_6, Qt::KeypadModifier, A::right},
        {"keypad 8, NumLock off", Qt::Key_Up, Qt::KeypadModifier, A::up},
        {"keypad 4, NumLock off", Qt::Key_Left, Qt::KeypadModifier, A::left},
        {"arrow with shift", Qt::Key_Left, Qt::ShiftModifier, A::left},
        {"arrow with ctrl", Qt::Key_Left, Qt::ControlModifier, A::left},
        {"W with shift", Qt::Key_W, Qt::ShiftModifier, A::up},
        {"P", Qt::Key_P, Qt::NoModifier, A::pause},
        {"Pause", Qt::Key_Pause, Qt::NoModifier, A::pause},
        {"M", Qt::Key_M, Qt::NoModifier, A::mute},
        {"Shift+M", Qt::Key_M, Qt::ShiftModifier, A::mute},
        {"F11", Qt::Key_F11, Qt::NoModifier, A::fullscreen},
        {"Return", Qt::Key_Return, Qt::NoModifier, A::button},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, A::button},
        // Chords: a command never, a letter with Alt is an access key.
        {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, none},
        {"Alt+Pause", Qt::Key_Pause, Qt::AltModifier, none},
        {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, none},
        {"Alt+M", Qt::Key_M, Qt::AltModifier, none},
        {"Meta+M", Qt::Key_M, Qt::MetaModifier, none},
        {"Alt+Return", Qt::Key_Return, Qt::AltModifier, none},
        {"Alt+S, Start's access key", Qt::Key_S, Qt::AltModifier, none},
        {"Alt+D", Qt::Key_D, Qt::AltModifier, none},
        // Keys of nothing.
        {"digit row 8", Qt::Key_8, Qt::NoModifier, none},
        {"keypad 5", Qt::Key_5, Qt::KeypadModifier, none},
        {"letter E", Qt::Key_E, Qt::NoModifier, none},
        {"N", Qt::Key_N, Qt::NoModifier, none},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, none},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, none},
    };
    const KeyBindings bindings = KeyBindings::defaults();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool repeat : {false, true}) {
            const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString(), repeat);
            const KeyPress press = classifyKey(event, bindings);
            EXPECT_EQ(press.action, c.want);
            EXPECT_EQ(press.repeat, repeat);
        }
    }
}

// A key-up lets go of its steering or fire key whatever chord it came with:
// Alt pressed while S was held must not leave S held.
TEST(KeyBindings, KeyUpsReleaseWhateverTheChord)
{
    const KeyBindings bindings = KeyBindings::defaults();
    for (const auto modifiers : {Qt::NoModifier, Qt::AltModifier, Qt::ControlModifier}) {
        const QKeyEvent up(QEvent::KeyRelease, Qt::Key_S, modifiers);
        EXPECT_EQ(classifyKey(up, bindings).action, A::down);
    }
}

TEST(KeyBindings, ActionsHoldTheirKeyBits)
{
    const std::pair<KeyAction, std::uint16_t> rows[] = {
        {A::up, maskUp}, {A::down, maskDown}, {A::left, maskLeft}, {A::right, maskRight}, {A::fire, maskFire},
        {A::pause, 0},   {A::mute, 0},        {A::fullscreen, 0},  {A::button, 0},
    };
    for (const auto& [action, mask] : rows) {
        SCOPED_TRACE(actionName(action).toStdString());
        EXPECT_EQ(maskOf(action), mask);
        // The key table's code for the action's bit sets that bit.
        keys = 0;
        if (mask != 0) {
            pressKey(virtualKeyOf(action));
        }
        EXPECT_EQ(keys, mask);
    }
    keys = 0;
}

TEST(KeyBindings, NamesAreTheToolkitsPortableTexts)
{
    const std::pair<const char*, std::optional<KeyCode>> rows[] = {
        {"Left", Qt::Key_Left},
        {"A", Qt::Key_A},
        {"a", Qt::Key_A},
        {" F ", Qt::Key_F},
        {"Space", Qt::Key_Space},
        {"Num+8", kp(Qt::Key_8)},
        {"Num+Enter", kp(Qt::Key_Enter)},
        {"Enter", kp(Qt::Key_Enter)},
        {"Return", Qt::Key_Return},
        {"Control", Qt::Key_Control},
        {",", Qt::Key_Comma},
        {"F11", Qt::Key_F11},
        {"Ctrl+F", std::nullopt},
        {"Left,A", std::nullopt},
        {"nonsense", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, key] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(keyFromName(QString::fromUtf8(name)), key);
        if (key) {
            EXPECT_EQ(keyFromName(keyName(*key)), key) << "written and read back";
        }
    }
}

TEST(KeyBindings, ARefusedKeyLeavesTheBindingsAsTheyWere)
{
    struct Case {
        const char* name;
        KeyAction action;
        KeyCode key;
        std::optional<KeyBindings::Refusal> refusal;
    };
    using R = KeyBindings::Refusal;
    const Case cases[] = {
        {"Tab", A::fire, Qt::Key_Tab, R::windowKey},
        {"Esc", A::fire, Qt::Key_Escape, R::windowKey},
        {"Alt", A::fire, Qt::Key_Alt, R::windowKey},
        {"keypad 8, up's fixed key", A::fire, kp(Qt::Key_8), R::fixedKey},
        {"Pause, pause's fixed key", A::mute, Qt::Key_Pause, R::fixedKey},
        {"W, up's key", A::fire, Qt::Key_W, R::otherAction},
        {"Space, fire's key, for up", A::up, Qt::Key_Space, R::otherAction},
        {"F, free", A::fire, Qt::Key_F, std::nullopt},
        {"Space again for fire", A::fire, Qt::Key_Space, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyBindings b = KeyBindings::defaults();
        EXPECT_EQ(b.bind(c.action, 0, c.key), c.refusal);
        if (c.refusal) {
            EXPECT_EQ(b, KeyBindings::defaults());
        } else {
            EXPECT_EQ(b.actionOf(c.key), c.action);
        }
    }
}

// A key given to an action in a slot replaces the key there, which then
// acts as nothing; a second slot adds a key.
TEST(KeyBindings, AReboundKeyNoLongerActsAsItsOldAction)
{
    KeyBindings b = KeyBindings::defaults();
    ASSERT_FALSE(b.bind(A::fire, 0, Qt::Key_F));
    EXPECT_EQ(b.actionOf(Qt::Key_F), A::fire);
    EXPECT_EQ(b.actionOf(Qt::Key_Space), none);
    ASSERT_FALSE(b.bind(A::fire, 1, Qt::Key_Space));
    EXPECT_EQ(b.keysOf(A::fire), (std::vector<KeyCode>{Qt::Key_F, Qt::Key_Space}));
    ASSERT_FALSE(b.bind(A::left, 1, Qt::Key_J));
    EXPECT_EQ(b.actionOf(Qt::Key_A), none);
    EXPECT_EQ(b.actionOf(Qt::Key_J), A::left);
    // The keypad stays whatever the chosen keys.
    EXPECT_EQ(b.actionOf(kp(Qt::Key_4)), A::left);
    const QKeyEvent j(QEvent::KeyPress, Qt::Key_J, Qt::NoModifier);
    EXPECT_EQ(classifyKey(j, b).action, A::left);
    // The key of a slot pressed there again empties it; the last key stays.
    ASSERT_FALSE(b.bind(A::left, 1, Qt::Key_J));
    EXPECT_EQ(b.keysOf(A::left), (std::vector<KeyCode>{Qt::Key_Left}));
    EXPECT_EQ(b.actionOf(Qt::Key_J), none);
    ASSERT_FALSE(b.bind(A::left, 0, Qt::Key_Left));
    EXPECT_EQ(b.keysOf(A::left), (std::vector<KeyCode>{Qt::Key_Left}));
    // Pressed in the other slot, it stays where it is.
    ASSERT_FALSE(b.bind(A::fire, 0, Qt::Key_Space));
    EXPECT_EQ(b.keysOf(A::fire), (std::vector<KeyCode>{Qt::Key_F, Qt::Key_Space}));
}

}  // namespace
}  // namespace zekra
