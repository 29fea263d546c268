#pragma once
// The faces the game asks for by their Windows names, found among the
// installed ones.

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

}  // namespace zekra
