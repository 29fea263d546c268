#pragma once
// One play frame, in its order. The world's phases are run here alone; what
// the world does not do itself (drawing, pacing, sound, the game-over
// sequence, the music) are steps its callers supply, each called at its
// place:
//
//   the ship, every object, collisions, cull, compaction
//   steps.draw()        composition, pacing wait, stars, presentation
//   steps.sound()       the frame's effect
//   clearing of the hit flags; when the last life is lost:
//   steps.gameLost()    the game-over sequence
//   sprite alternation, the level cap and the spawner, the power-up drop,
//   the end-of-frame counters
//   steps.frameEnded()  the music loop check
//
// The window draws, paces, sounds and runs the game-over sequence; the
// replay tool notes the effect and the game's end (and draws for pictures);
// the watch draws and sounds as the window does.

namespace zekra {

class PlayFrameSteps {
public:
    // After the world has moved and before the frame's effect.
    virtual void draw() {}
    // The frame's effect, while the hit flags are still set.
    virtual void sound() {}
    // The last life is lost (lives below 0): hand the game over.
    virtual void gameLost() {}
    // After the end-of-frame counters.
    virtual void frameEnded() {}

protected:
    ~PlayFrameSteps() = default;
};

// Runs one play frame with the caller's steps. Returns whether the last life
// was lost in it.
bool runPlayFrame(PlayFrameSteps& steps);

}  // namespace zekra
