/*
 * Accepts M unless it repeats or comes with a chord modifier; Shift does not matter.
 */
#include "shell/input/mute_key.h"

#include <QKeyEvent>

namespace zekra {

bool isMuteKey(const QKeyEvent& event)
{
    constexpr auto chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return event.key() == Qt::Key_M && !event.isAutoRepeat() && (event.modifiers() & chords) == 0;
}

}  // namespace zekra
