#pragma once
// The interface language: Japanese, as designed, or English through Qt's
// translation tools (the texts are built into the program).

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace zekra {

// "ja" or "en".
QString interfaceLanguage();

// Loads the texts of `language` for every window made after this call.
// Returns false (and stays in Japanese) when it has no such texts.
bool setInterfaceLanguage(const QString& language);

// A message for a box: each Japanese sentence on a line of its own, since
// the toolkit would wrap the text inside a word.
QString linesBetweenSentences(const QString& text);

// The options menu's language item: the other language takes over at a
// restart of the program, which closes `mainWindow` and so ends the main
// loop now. During a game the player is asked first; false when they keep
// playing.
bool requestLanguageSwitch(QWidget* mainWindow, bool gameInProgress);

// The language a restart was asked for, if any.
std::optional<QString> languageAfterRestart();

// The command line to start again with: the same, without --lang, which
// would override the choice just made.
QStringList restartArguments(const QStringList& arguments);

// Replaces this process by a new run of the program; returns only if that
// failed.
void restartProgram(const QStringList& arguments);

}  // namespace zekra
