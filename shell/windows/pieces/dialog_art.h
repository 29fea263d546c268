#pragma once
// The two pictures the dialogs show: the power-up sheet in the help dialog
// and the title lettering in the about dialog.

#include <QPixmap>

namespace zekra {

// The power sheet, 64 x 32: the capsule on black with its mask beside it.
QPixmap powerSheetPixmap();

// The title lettering, 300 x 60.
QPixmap aboutPixmap();

}  // namespace zekra
