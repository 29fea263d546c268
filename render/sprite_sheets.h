#pragma once
// The pictures of the game: the sprite sheets and the title, game-over,
// ready and about pictures. They are built into the program (Qt resources)
// and decoded once, on first use.

#include "platform/raster/surface.h"
#include "world/sheets.h"

namespace zekra {

// The sheet's whole picture, sprite half and mask half, at sheetInfo's size.
const Surface& sheetSurface(SheetId id);

enum class PictureId { title, gameov, ready };
const Surface& picture(PictureId id);

// The about dialog's 300 x 60 picture.
const Surface& aboutPicture();

// Starts decoding every picture on a thread of its own, so that the main
// thread finds them ready (or waits for the rest) when it first asks. Call
// at most once, early.
void startDecodingPictures();

// Copies every sheet and the ready picture whole into the back buffer at
// (0, 0), one after the other, so that every drawing surface exists before
// the first frame.
void prepareSheets();

}  // namespace zekra
