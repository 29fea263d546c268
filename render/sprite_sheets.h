#pragma once
// The pictures of the game: the sprite sheets and the title, game-over and
// ready pictures.

#include "platform/raster/surface.h"
#include "world/sheets.h"

namespace zekra {

const Surface& sheetSurface(SheetId id);

enum class PictureId { title, gameov, ready };
const Surface& picture(PictureId id);

// Gives every sheet and the ready picture its drawing surface before the first frame.
void prepareSheets();

}  // namespace zekra
