#pragma once
// Where the game plays: the folder holding the score file, the music and
// the effects, which the game reads and writes by their bare names.

#include <QString>
#include <QStringList>
#include <optional>

namespace zekra {

// The music and effect files a game folder holds.
const QStringList& gameDataFiles();

// $XDG_DATA_HOME/zekra, or ~/.local/share/zekra when the variable is unset,
// empty or not an absolute path.
QString perUserGameFolder();

// The base folder that the XDG variable `variable` names, or
// `underHome` in the home folder when it is unset, empty or not an
// absolute path.
QString xdgBaseFolder(const char* variable, const QString& underHome);

// The installed copies of the music and effects, found relative to the
// executable so that a moved installation still finds them: share/games/zekra
// beside its folder, or share/zekra in a tree installed before the data moved
// there, whichever holds them.
QString installedDataFolder();
QString installedDataFolder(const QString& programFolder);

// Makes `folder` ready to play in: created when missing (with any missing
// parent, for this user alone), and a folder this user can read and write.
// With `copyFrom` given, each music and effect file missing in the folder is
// copied there from it, each whole or not at all. Returns the reason when
// the folder cannot be used.
std::optional<QString> prepareGameFolder(const QString& folder, const std::optional<QString>& copyFrom);

// The message shown when a game folder cannot be used.
QString unusableFolderMessage(const QString& folder, const QString& reason);
// The same for the error box, in the interface language (the reason as the
// system gave it).
QString unusableFolderBox(const QString& folder, const QString& reason);

}  // namespace zekra
