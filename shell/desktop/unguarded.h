#pragma once
// What a copy does when it cannot take the single-instance guard anywhere:
// it says why and does not run, since two copies unaware of each other
// would lose each other's scores.

#include <QString>
#include <string>

namespace zekra {

// Prints `text` on the standard error, shows it in the error box (in
// `language`) when a display is there to show it on, and returns the exit
// status, 1.
int refuseToRunUnguarded(int& argc, char** argv, const std::string& text, const QString& language);

}  // namespace zekra
