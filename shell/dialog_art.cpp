/*
 * Converts the power sheet and the about picture to pixmaps, afresh at each call.
 */
#include "shell/dialog_art.h"

#include "render/sprite_sheets.h"

namespace zekra {

QPixmap powerSheetPixmap()
{
    return QPixmap::fromImage(sheetSurface(SheetId::power).image());
}

QPixmap aboutPixmap()
{
    return QPixmap::fromImage(aboutPicture().image());
}

}  // namespace zekra
