// The frame tick of the main window: every idle call is one frame, in the
// mode that titleMode and gameOver give. A play frame runs in the order of
// world/play_frame.h; this supplies its drawing, its waits, its sound and
// the game-over sequence.

#include <QPushButton>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "platform/kernel/tick_counter.h"
#include "platform/toolkit/application.h"
#include "render/frame_drawing.h"
#include "render/waves.h"
#include "shell/input/pad_input.h"
#include "shell/play/frame_holds.h"
#include "shell/play/game_over.h"
#include "shell/play/game_recording.h"
#include "shell/windows/Unit1.h"
#include "world/effects.h"
#include "world/play_frame.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {

namespace {

// Handles messages until `n` ms have passed since lastTick, then stamps it.
void pace(std::int32_t n)
{
    toolkit::waitTicks(lastTick, n);
    lastTick = tickCount();
}

}  // namespace

void TForm1::appidle(bool& done)
{
    // Controllers are read before anything reads the keys, so a pad event
    // acts in this frame, as a key pressed before it would.
    pads_->poll();
    if (titleMode) {
        drawTitleWave();
    }
    // Both flags are read afresh: a command handled during a wait changes
    // the mode from the next point that reads it.
    if (gameOver) {
        drawGameOverWave();
    }
    if (!titleMode && !gameOver) {
        // Difference 24: paused, no play frame runs, and the loop may sleep
        // until the next message instead of calling again at once.
        if (pause_.holdsPlayFrame() || (watch_ && watchHoldsFrame())) {
            done = true;
            return;
        }
        if (watch_ && watch_->allPlayed()) {
            endWatch(watch_->framesPlayed());  // a file of no frames
        } else {
            playFrame();
        }
    }
    done = false;
}

void TForm1::paceFrame()
{
    if (!watch_) {
        pace(settings.frameInterval);
    } else if (watch_->quiet) {
        lastTick = tickCount();
    } else {
        watch_->pace();
    }
}

void TForm1::drawTitleWave()
{
    putTitleInBuffer();
    // Counted from the end of the previous title frame's drawing, which
    // stamps lastTick, not from the end of this wait. Difference 73: the
    // run's first title frame follows none and is shown at once.
    if (titleWaved_) {
        toolkit::waitTicks(lastTick, 20);
    }
    titleWaved_ = true;
    waveTitle();
    lastTick = tickCount();
}

void TForm1::drawGameOverWave()
{
    showEndAndRetry();
    waveGameOver();
    pace(25);
}

void TForm1::playFrame()
{
    {
        // Cleared however the phases end, an error included.
        struct Running {
            bool& flag;
            explicit Running(bool& f) : flag(f) { flag = true; }
            ~Running() { flag = false; }
        } running(inPlayFrame_);
        playFramePhases();
    }
    openDeferredDialogs();
}

// The window's steps of a play frame: it draws, paces, sounds and runs the
// game-over sequence (a watched game ends its watch instead).
struct TForm1::PlaySteps : PlayFrameSteps {
    TForm1& form;
    explicit PlaySteps(TForm1& f) : form(f) {}

    void draw() override
    {
        // The finished picture is held until frameInterval ms have passed
        // since the previous play frame's wait ended.
        drawPlayFrame([this] { form.paceFrame(); });
        if (!form.watch_ || !form.watch_->quiet) {
            holdPresentedFrame(frameNo);
        }
    }
    void sound() override
    {
        if (form.watch_ && form.watch_->quiet) {
            chooseEffect();  // a frame passed on the way is not heard
        } else {
            playEffects();
        }
        // Nothing from here to the drop changes a setting (the game-over
        // sequence neither), so this is the interval the drop reads.
        recordBeforeAdvance();
    }
    void gameLost() override
    {
        if (form.watch_) {
            form.endWatch(form.watch_->framesPlayed() + 1);
        } else {
            form.makeDialogs();  // the name entry and the table are dialogs
            runGameOver();
        }
    }
    void frameEnded() override
    {
        recordFrameEnd();
        if (form.watch_) {
            form.watch_->frameEnded();
            if (!form.watch_->quiet) {
                form.followWatchInTitle();
            }
            // A game recorded up to the program's end stops where it stopped.
            if (!gameOver && form.watch_->allPlayed()) {
                form.endWatch(form.watch_->framesPlayed());
            }
        }
        loopMusic();
    }
};

void TForm1::playFramePhases()
{
    if (watch_) {
        watch_->beforeMove();
    } else {
        recordBeforeMove();
    }
    PlaySteps steps(*this);
    runPlayFrame(steps);
}

}  // namespace zekra
