#pragma once
// The marker of a paused game: "PAUSE" in the window's own lettering, in a
// thin aqua frame, in the middle of the playfield. What it covers is kept
// and put back when it goes.

namespace zekra {

void showPauseMarker();
void hidePauseMarker();

}  // namespace zekra
