#pragma once
// The reasons the program gives in English (on standard error, and from the
// layers below the shell, which know no interface language), as the error
// boxes show them: in the interface language. A reason the tables do not
// know stays as it was given.

#include <QString>

namespace zekra {

// `english` (one or more lines) in the interface language.
QString reasonInInterfaceLanguage(const QString& english);

// The system's text for an errno value, in the interface language.
QString systemErrorText(int err);

// The text of the box for an error raised in a handler, in the interface
// language, ending as a sentence does.
QString raisedErrorBoxText(const QString& what);

// Makes the toolkit's error box for raised errors speak the interface
// language.
void installReasonTexts();

}  // namespace zekra
