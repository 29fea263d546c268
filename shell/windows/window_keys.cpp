// The main window's keys: each key event classified once by the player's
// bindings, acted on (the key bits, pause, mute, the shown button), and the
// window's shortcuts and the controllers following the bindings.

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>

#include "audio/sound_settings.h"
#include "shell/input/pad_input.h"
#include "shell/windows/Unit1.h"
#include "world/player.h"

namespace zekra {

// Difference 20: the steering and fire keys, their auto-repeats too, are the
// game's alone here: Space never presses a button, shown or hidden, and the
// arrows never move the focus between them. Access keys, the mouse and every
// other key still reach the buttons.
bool TForm1::FormKeyDown(QKeyEvent& event)
{
    if (watchKey(event)) {
        return true;
    }
    const KeyPress press = classifyKey(event, playerControls().keys);
    if (!press.action) {
        return false;
    }
    switch (*press.action) {
    case KeyAction::mute:
        if (!press.repeat) {
            switchMute();  // Difference 26
        }
        return false;
    case KeyAction::pause:
        if (!press.repeat) {
            pause_.toggle();  // Difference 24
        }
        return false;
    case KeyAction::button:
        // Difference 46: Enter presses the shown button, as a controller's
        // Start does.
        if (!press.repeat) {
            pressShownStartButton();
        }
        return true;
    case KeyAction::fullscreen: return false;  // the menu item's shortcut
    default: pressKeyOf(press); return true;
    }
}

bool TForm1::FormKeyUp(QKeyEvent& event)
{
    const KeyPress press = classifyKey(event, playerControls().keys);
    if (!press.action) {
        return false;
    }
    if (maskOf(*press.action) != 0) {
        releaseKeyOf(press);
        return true;
    }
    return *press.action == KeyAction::button;
}

// A watched game is steered by its recorded keys alone; a held key stays
// held through its auto-repeats.
void TForm1::pressKeyOf(const KeyPress& press)
{
    if (!press.repeat && !watch_) {
        pressKey(virtualKeyOf(*press.action));
    }
}

void TForm1::releaseKeyOf(const KeyPress& press)
{
    if (!press.repeat && !watch_) {
        releaseKey(virtualKeyOf(*press.action));
    }
}

void TForm1::followControls()
{
    const Controls& controls = playerControls();
    QList<QKeySequence> shortcuts;
    for (const KeyCode key : controls.keys.keysOf(KeyAction::fullscreen)) {
        shortcuts << QKeySequence(key);
    }
    fullScreenItem->setShortcuts(shortcuts);
    pads_->pads().setChoices(controls.pad);
}

void TForm1::pressShownStartButton()
{
    for (QPushButton* button : {Button1, Button3}) {
        if (button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    }
}

}  // namespace zekra
