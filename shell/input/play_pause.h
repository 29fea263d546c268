#pragma once
// Pausing play. P or the Pause key pauses and resumes it; another program
// taking the keyboard pauses it too, and only the player resumes it, so
// nobody comes back to a lost ship. Title and game-over frames never pause.
// While paused no play frame runs, so the world and its counters stand
// still; the music stands where it was and a marker shows on the playfield.

#include <cstdint>

namespace zekra {

class PlayPause {
public:
    bool paused() const { return paused_; }

    // P or Pause: pauses play, or resumes a pause. Nothing outside play.
    void toggle();
    // Another program took the keyboard: pauses play, if not already.
    void pauseForAnotherProgram();
    // A new game begins unpaused, whatever the last one ended with.
    void forget();

    // Asked by the frame tick before a play frame: true while the frame must
    // not run. Puts the marker up at the first such call and takes it down
    // at the first call after resuming.
    bool holdsPlayFrame();

private:
    void pause();
    void resume();

    bool paused_ = false;
    bool markerShown_ = false;
};

}  // namespace zekra
