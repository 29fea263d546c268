#pragma once
// The controls in the settings file's group "controls": one entry per
// action ("up", "fire", ..., "button") with its keys as the toolkit's
// portable key texts, comma-separated ("left=Left, A"); the controller's
// "padFire", "padPause", "padButton" with SDL's button names and
// "padDeadZone". A missing entry gives the default, one that cannot be read
// too; of two actions given one key the later loses it.

#include <QSettings>
#include <QStringList>

#include "shell/input/key_bindings.h"

namespace zekra {

struct ControlsReading {
    Controls controls;
    QStringList unread;     // entries that could not be read ("controls/fire")
    QStringList conflicts;  // one sentence per key an action lost to an earlier one
};

inline const QString controlsGroup = QStringLiteral("controls");

ControlsReading readControls(const QSettings& stored);
void writeControls(QSettings& out, const Controls& controls);

}  // namespace zekra
