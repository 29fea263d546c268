/*
 * Turns the stored controls entries into a Controls value and back. Reading makes two passes, keys
 * and then controller, that fill one ControlsReading: usable values go into its controls, the
 * others are noted in unread or conflicts. A last sweep lists names in the group that neither pass
 * knows. Reading spells out full paths such as "controls/padFire", so the settings object must
 * have no group open; writing opens the group itself and uses bare names.
 */
#include "shell/desktop/controls_settings.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zekra {

namespace {

struct PadEntry {
    const char* name;
    input::PadButtonSet input::PadChoices::*set;
};
// The order decides who wins: readPad goes from the top, so a button named by two entries stays
// with the upper one.
constexpr PadEntry padEntries[] = {
    {"padFire", &input::PadChoices::fire},
    {"padPause", &input::PadChoices::pause},
    {"padButton", &input::PadChoices::start},
};
const QString deadZoneEntry = QStringLiteral("padDeadZone");

QString entryOf(const QString& name)
{
    return controlsGroup + QLatin1Char('/') + name;
}

// The names of an entry's value: one, or a comma-separated list.
std::optional<QStringList> namesIn(const QSettings& stored, const QString& entry)
{
    const QVariant value = stored.value(entry);
    // A settings file gives one name back as a string and several as a list, so both types are
    // taken. A missing entry has neither type and ends here.
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QStringList) {
        return std::nullopt;
    }
    QStringList names = value.toStringList();
    if (names.isEmpty() || std::ranges::any_of(names, [](const QString& n) { return n.trimmed().isEmpty(); })) {
        return std::nullopt;
    }
    return names;
}

// The keys an entry names, or nothing when it names more than an action
// holds, a key the window keeps, or anything that is no key.
std::optional<std::vector<KeyCode>> keysIn(const QSettings& stored, const QString& entry)
{
    const auto names = namesIn(stored, entry);
    if (!names || names->size() > keysPerAction) {
        return std::nullopt;
    }
    std::vector<KeyCode> keys;
    for (const QString& name : *names) {
        const auto key = keyFromName(name);
        if (!key || isWindowKey(*key)) {
            return std::nullopt;
        }
        keys.push_back(*key);
    }
    return keys;
}

// An empty entry is a controller action left without a button.
std::optional<input::PadButtonSet> buttonsIn(const QSettings& stored, const QString& entry)
{
    // Must come before namesIn, which refuses a blank string: here blank means the set 0, not a
    // failed reading.
    if (const QVariant value = stored.value(entry);
        value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) {
        return 0;
    }
    const auto names = namesIn(stored, entry);
    if (!names) {
        return std::nullopt;
    }
    input::PadButtonSet buttons = 0;
    for (const QString& name : *names) {
        const int button = input::padButtonFromName(name.trimmed().toLatin1().constData());
        // One unknown name or D-pad button refuses the entire entry, so a half-read list never
        // replaces the default.
        if (button < 0 || input::isDpadButton(button)) {
            return std::nullopt;
        }
        buttons |= input::padButtonBit(button);
    }
    return buttons;
}

void readKeys(const QSettings& stored, ControlsReading& reading)
{
    const KeyBindings defaults = KeyBindings::defaults();
    KeyBindings& keys = reading.controls.keys;
    for (const KeyAction action : keyActions) {
        keys.clear(action);  // a later action's defaults must not take an earlier action's key
    }
    for (const KeyAction action : keyActions) {
        const QString entry = entryOf(actionName(action));
        std::optional<std::vector<KeyCode>> wanted;
        if (stored.contains(entry)) {
            wanted = keysIn(stored, entry);
            if (!wanted) {
                reading.unread << entry;
            }
        }
        // Keys handed back are reported only when another action owns them. Defaults compete too:
        // if an earlier action's entry names this action's default key, this action goes without
        // it and the loss is listed.
        for (const KeyCode lost : keys.setKeys(action, wanted.value_or(defaults.keysOf(action)))) {
            const auto owner = keys.actionOf(lost);
            if (owner && *owner != action) {
                reading.conflicts
                    << QStringLiteral("%1: %2 is %3's already, left out").arg(entry, keyName(lost), actionName(*owner));
            }
        }
    }
}

void readPad(const QSettings& stored, ControlsReading& reading)
{
    input::PadChoices& pad = reading.controls.pad;
    input::PadButtonSet taken = 0;
    const char* takenBy[input::padButtonCount] = {};
    for (const PadEntry& e : padEntries) {
        const QString entry = entryOf(QLatin1String(e.name));
        if (stored.contains(entry)) {
            // Tests that there is a set, not that it is non-zero: a blank entry gives 0, which
            // must replace the default.
            if (const auto buttons = buttonsIn(stored, entry)) {
                pad.*e.set = *buttons;
            } else {
                reading.unread << entry;
            }
        }
        // Runs for entries that are not stored too, so defaults can also lose a button. With
        // padFire naming a, and padPause naming a and b, the first round marks a as padFire's; the
        // second removes a from the pause set, notes the conflict and marks b as padPause's.
        for (int b = 0; b < input::padButtonCount; ++b) {
            const auto bit = input::padButtonBit(b);
            if ((pad.*e.set & bit) != 0 && (taken & bit) != 0) {
                pad.*e.set &= ~bit;
                reading.conflicts << QStringLiteral("%1: %2 is %3's already, left out")
                                         .arg(entry, QLatin1String(input::padButtonName(b)), QLatin1String(takenBy[b]));
            } else if ((pad.*e.set & bit) != 0) {
                taken |= bit;
                takenBy[b] = e.name;
            }
        }
    }
    const QString entry = entryOf(deadZoneEntry);
    if (stored.contains(entry)) {
        bool ok = false;
        const int value = stored.value(entry).toString().trimmed().toInt(&ok);
        // toInt gives 0 for text that is no number, so ok is what tells it from a real 0. A value
        // out of range is listed as unread, not clamped.
        if (ok && value >= 0 && value <= input::largestDeadZone) {
            pad.deadZone = value;
        } else {
            reading.unread << entry;
        }
    }
}

}  // namespace

ControlsReading readControls(const QSettings& stored)
{
    ControlsReading reading;
    readKeys(stored, reading);
    readPad(stored, reading);
    QStringList known;
    for (const KeyAction action : keyActions) {
        known << entryOf(actionName(action));
    }
    for (const PadEntry& e : padEntries) {
        known << entryOf(QLatin1String(e.name));
    }
    known << entryOf(deadZoneEntry);
    // allKeys returns other groups' entries as well, hence the prefix test. Known entries with bad
    // values were listed by the passes above and must not appear twice.
    for (const QString& name : stored.allKeys()) {
        if (name.startsWith(controlsGroup + QLatin1Char('/')) && !known.contains(name)) {
            reading.unread << name;
        }
    }
    return reading;
}

// Sets known entries and removes nothing, so an unknown name in the group stays and is listed
// again by the next readControls.
void writeControls(QSettings& out, const Controls& controls)
{
    out.beginGroup(controlsGroup);
    for (const KeyAction action : keyActions) {
        QStringList names;
        for (const KeyCode key : controls.keys.keysOf(action)) {
            names << keyName(key);
        }
        out.setValue(actionName(action), names);
    }
    for (const PadEntry& e : padEntries) {
        QStringList names;
        for (int b = 0; b < input::padButtonCount; ++b) {
            if ((controls.pad.*e.set & input::padButtonBit(b)) != 0) {
                names << QLatin1String(input::padButtonName(b));
            }
        }
        // An empty list would be written as no value at all.
        out.setValue(QLatin1String(e.name), names.isEmpty() ? QVariant(QString()) : QVariant(names));
    }
    out.setValue(deadZoneEntry, controls.pad.deadZone);
    out.endGroup();
}

}  // namespace zekra
