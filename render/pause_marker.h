#pragma once
// The marker of a paused game: "PAUSE" in the window's own lettering, and
// under it how to go on, in a thin aqua frame, in the middle of the
// playfield. What it covers is kept and put back when it goes.

class QString;

namespace zekra {

void showPauseMarker(const QString& howToGoOn);
void hidePauseMarker();

}  // namespace zekra
