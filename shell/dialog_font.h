#pragma once
// The face of the BEST 5 and name entry dialogs: "ＭＳ Ｐゴシック", 15
// pixels, resolved through the font substitutions.

#include <QFont>

namespace zekra {

QFont dialogFont();

}  // namespace zekra
