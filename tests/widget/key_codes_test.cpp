// Toolkit key events to the key table's virtual-key codes: arrows, the
// keypad with NumLock on or off, space; auto-repeats and other keys dropped
// (though an auto-repeated game key is still the game's).

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "shell/input/key_codes.h"
#include "world/player.h"

namespace zekra {
namespace {

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    std::optional<std::uint16_t> want;
};

TEST(KeyCodesTest, TranslatesTheSteeringAndFireKeys)
{
    const KeyCase cases[] = {
        {"up arrow", Qt::Key_Up, Qt::NoModifier, false, vkUp},
        {"down arrow", Qt::Key_Down, Qt::NoModifier, false, vkDown},
        {"left arrow", Qt::Key_Left, Qt::NoModifier, false, vkLeft},
        {"right arrow", Qt::Key_Right, Qt::NoModifier, false, vkRight},
        {"space", Qt::Key_Space, Qt::NoModifier, false, vkSpace},
        {"keypad 8, NumLock on", Qt::Key_8, Qt::KeypadModifier, false, vkNumpad8},
        {"keypad 2, NumLock on", Qt::Key_2, Qt::KeypadModifier, false, vkNumpad2},
        {"keypad 4, NumLock on", Qt::Key_4, Qt::KeypadModifier, false, vkNumpad4},
        {"keypad 6, NumLock on", Qt::Key_6, Qt::KeypadModifier, false, vkNumpad6},
        {"keypad 8, NumLock off", Qt::Key_Up, Qt::KeypadModifier, false, vkUp},
        {"keypad 4, NumLock off", Qt::Key_Left, Qt::KeypadModifier, false, vkLeft},
        {"arrow with shift", Qt::Key_Left, Qt::ShiftModifier, false, vkLeft},
        {"digit row 8", Qt::Key_8, Qt::NoModifier, false, std::nullopt},
        {"keypad 5", Qt::Key_5, Qt::KeypadModifier, false, std::nullopt},
        {"letter", Qt::Key_A, Qt::NoModifier, false, std::nullopt},
        {"return", Qt::Key_Return, Qt::NoModifier, false, std::nullopt},
        {"auto-repeated space", Qt::Key_Space, Qt::NoModifier, true, std::nullopt},
        {"auto-repeated arrow", Qt::Key_Left, Qt::NoModifier, true, std::nullopt},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            const QKeyEvent event(type, c.key, c.modifiers, QString(), c.autoRepeat);
            EXPECT_EQ(virtualKeyOf(event), c.want);
            // A game key is the game's whether repeated or not.
            const QKeyEvent fresh(type, c.key, c.modifiers, QString(), false);
            EXPECT_EQ(isGameKey(event), virtualKeyOf(fresh).has_value());
        }
    }
}

}  // namespace
}  // namespace zekra
