#pragma once
// The faces the game asks for by their Windows names, found among the
// installed ones.

class QFont;
class QString;

namespace zekra {

// Maps the font faces the windows ask for to the faces installed here: the
// IPA Mincho for "MS 明朝", IPA P Gothic for "ＭＳ Ｐゴシック", a plain sans
// for "System".
void installFontSubstitutions();

// Starts reading the font configuration and the installed fonts' cache on a
// thread of its own: the toolkit's first text (the menu bar's) finds them
// read instead of reading them itself. Call once, as early as may be; it
// needs no application object.
void startReadingFontConfiguration();

// Reads the installed faces into the toolkit's font database on a thread of
// its own while the windows are made, and measures `sample` in `font` there,
// which finds the fallback faces of the sample's scripts (the database keeps
// them for every thread). The menu bar's first measure would otherwise do it
// all on the main thread as the window is shown. Call once the application
// object stands.
void startReadingFontDatabase(const QFont& font, const QString& sample);

}  // namespace zekra
