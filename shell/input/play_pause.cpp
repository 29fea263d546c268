/*
 * Switches the music at once on pausing and resuming, but leaves the marker to the next
 * holdsPlayFrame call.
 */
#include "shell/input/play_pause.h"

#include <QCoreApplication>

#include "audio/music.h"
#include "render/pause_marker.h"
#include "world/world_state.h"

namespace zekra {

namespace {

bool inPlay()
{
    return !titleMode && !gameOver;
}

}  // namespace

void PlayPause::toggle()
{
    if (!inPlay()) {
        return;
    }
    if (paused_) {
        resume();
    } else {
        pause();
    }
}

void PlayPause::pauseForAnotherProgram()
{
    if (inPlay() && !paused_) {
        pause();
    }
}

void PlayPause::forget()
{
    paused_ = false;
    markerShown_ = false;
}

bool PlayPause::holdsPlayFrame()
{
    // The two flags differ only after a change, so the marker is shown or hidden once for each; a
    // pause resumed before this call shows none.
    if (paused_ && !markerShown_) {
        showPauseMarker(QCoreApplication::translate("PlayPause", "P で再開"));
        markerShown_ = true;
    } else if (!paused_ && markerShown_) {
        hidePauseMarker();
        markerShown_ = false;
    }
    return paused_;
}

void PlayPause::pause()
{
    paused_ = true;
    pauseMusic();
}

void PlayPause::resume()
{
    paused_ = false;
    resumeMusic();
}

}  // namespace zekra
