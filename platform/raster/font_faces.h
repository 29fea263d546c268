#pragma once
// The faces the game asks for by their Windows names, found among the
// installed ones.

namespace zekra {

// Maps the font faces the windows ask for to the faces installed here: the
// IPA Mincho for "MS 明朝", IPA P Gothic for "ＭＳ Ｐゴシック", a plain sans
// for "System".
void installFontSubstitutions();

}  // namespace zekra
