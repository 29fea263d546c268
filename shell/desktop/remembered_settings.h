#pragma once
// The choices the game remembers between runs, in
// $XDG_CONFIG_HOME/zekra/zekra.conf. Challenge mode is not among them: every
// run starts without it.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "shell/input/key_bindings.h"

namespace zekra {

struct RememberedSettings {
    std::int32_t powerInterval = 1500;  // difficulty: 2500 HARD, 1500 NORMAL, 400 EASY
    bool fullSprites = true;
    bool background = true;  // the background dialog's choice
    int musicVolume = 100;   // 0 to 100
    int effectsVolume = 100;
    bool muted = false;
    QString language = QStringLiteral("ja");
    int scale = 1;      // the program's scale from the next start, 1 to 6
    Controls controls;  // the group "controls"

    bool operator==(const RememberedSettings&) const = default;
};

struct SettingsReading {
    RememberedSettings values;  // the defaults for whatever could not be read
    // Empty when the file was missing or read whole; otherwise one line
    // saying what was not read, and one line for each key of the controls
    // that an action lost to an earlier one.
    QString complaint;
};

// $XDG_CONFIG_HOME/zekra/zekra.conf, or under ~/.config when the variable is
// unset, empty or not an absolute path.
QString settingsFilePath();

SettingsReading readSettings(const QString& file);
// Replaces the file whole (a new file renamed over it), making its folder
// for this user alone when missing. Returns false when it could not.
bool writeSettings(const QString& file, const RememberedSettings& values);

// Whether the player made the file read-only (no write permission for its
// owner): it is then left as it is (Difference 57).
bool settingsFileIsReadOnly(const QString& file);

// The game's current choices: the option dialogs' selected buttons (before
// the dialogs are made, the settings in force) and the volumes. The language
// is the caller's to fill in.
RememberedSettings currentSettings();
// Selects the option dialogs' buttons for the remembered choices (their
// effects follow as when the player selects them; before the dialogs are
// made, the effects alone, which the dialogs then show) and sets the volumes.
void applySettings(const RememberedSettings& values);

}  // namespace zekra
