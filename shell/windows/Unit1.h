#pragma once
// The main window: playfield, score line, menu, the Start, End and Retry
// buttons; its creation sets up the whole game and its frame tick runs it.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "shell/input/key_bindings.h"
#include "shell/input/play_pause.h"
#include "shell/play/game_watch.h"
#include "shell/windows/pieces/client_area.h"

class QAction;
class QKeyEvent;
class QMenu;
class QPushButton;

namespace zekra {

namespace loader {
class LoadingHold;
}

class PadInput;
class Stage;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    TForm1();
    ~TForm1() override;

    ClientArea* client() const { return client_; }
    Canvas& canvas() { return client_->canvas(); }
    PadInput& pads() { return *pads_; }

    // The dialogs are made by the windows' owner: once the first frame is on
    // the screen, and before anything here opens one.
    void setDialogMaker(std::function<void()> make) { makeDialogs_ = std::move(make); }
    void makeDialogs()
    {
        if (makeDialogs_) {
            makeDialogs_();
        }
    }

    // The keys and controller buttons the player chose; the F11 item of the
    // menu and the controllers follow them at once.
    const Controls& controls() const { return playerControls(); }
    void setControls(const Controls& controls) { setPlayerControls(controls); }

    // The frame tick: one call is one frame (title, play or game over).
    void appidle(bool& done);

    // Key preview: true when the key is the game's alone and must not reach
    // the focused control.
    bool FormKeyDown(QKeyEvent& event);
    bool FormKeyUp(QKeyEvent& event);

    // The keyboard went to another program (the application is no longer
    // the active one).
    void applicationStateChanged(Qt::ApplicationState state);
    const PlayPause& playPause() const { return pause_; }

    // Playing a recorded game (zekra --watch) instead of the title.
    bool watching() const { return watch_ != nullptr; }
    const GameWatch* watch() const { return watch_.get(); }
    // The watch's controls: pause, one frame on or back while paused, the
    // speed (an index of kWatchSpeeds), from frame 1 again.
    void toggleWatchPause();
    void stepWatch(int frames);
    void setWatchSpeed(int index);
    void restartWatch();
    QMenu* watchMenu = nullptr;
    std::vector<QAction*> watchSpeedItems;

    void Button1Click();  // Start
    void Button2Click();  // End
    void Button3Click();  // Retry
    void end2Click();     // menu Exit
    void BEST51Click();
    void K1Click();
    void KB1Click();
    void K2Click();
    void K3Click();
    void K4Click();  // the controls dialog
    void About1Click();
    void Show1Click();
    void Lang1Click();  // the other interface language, from a restart

    // F11 and the options menu: the window or the whole screen.
    void toggleFullScreen();
    void setFullScreen(bool fullScreen);
    // The program's scale chosen in the options menu, for the next start.
    int nextStartScale() const;
    void setNextStartScale(int scale);
    // The M key and the menu's mute: all sound off or on, shown in the menu
    // and in the window title.
    void switchMute();
    void showMute();
    // Shows in the zoom menu only the scales that fit the window's screen.
    void offerFittingScales();

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

    QMenu* end1 = nullptr;
    QAction* BEST51 = nullptr;
    QAction* end2 = nullptr;
    QMenu* N1 = nullptr;
    QAction* K1 = nullptr;
    QAction* KB1 = nullptr;
    QAction* K2 = nullptr;
    QAction* K3 = nullptr;
    QAction* K4 = nullptr;
    QAction* About1 = nullptr;
    QAction* N3 = nullptr;
    QAction* Lang1 = nullptr;
    QAction* sound1 = nullptr;
    QAction* mute1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Show1 = nullptr;
    QAction* fullScreenItem = nullptr;
    QMenu* scaleMenu = nullptr;
    std::vector<QAction*> scaleItems;  // 1x to 6x

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Left and top are the outer window's, frame included, as on the
    // original desktop.
    void placeWindow(int left, int top);
    void placeFrameOnceFramed(QPoint framePos);
    void buildDesignedWindow();
    void buildMenu();
    void buildScaleMenu(QMenu* menu);
    void buildSoundItems(QMenu* menu);
    void FormCreate();
    void FormDestroy();
    void drawTitleWave();
    void drawGameOverWave();
    void playFrame();
    void playFramePhases();
    struct PlaySteps;  // the window's steps of a play frame (frame_tick.cpp)
    void showEndAndRetry();
    // Enter, or a controller's Start: presses Start! or Retry, whichever is
    // shown.
    void pressShownStartButton();
    void pressKeyOf(const KeyPress& press);
    void followControls();
    void releaseKeyOf(const KeyPress& press);
    void startWatch();
    void endWatch(std::int32_t frames);
    // Space, P, Right, Left, + and -, Home: true when the key was the watch's.
    bool watchKey(const QKeyEvent& event);
    void buildWatchMenu();
    // The star field as the recording prepared it, and the window black.
    void prepareWatchPictures();
    void showWatchTitle();
    void followWatchInTitle();
    // The pacing wait of a play frame: the game's, or the watch's.
    void paceFrame();
    // Asked before a watched play frame: true while the watch holds it. The
    // pause marker shows while paused until a frame is stepped to, so that
    // each stepped frame is shown as it is drawn.
    bool watchHoldsFrame();
    void takeDownWatchMarker();
    bool watchMarker_ = false;
    std::uint32_t watchTitleShown_ = 0;  // the tick of the title's last change
    // Shows a dialog of the menu now, or once the play frame under way has
    // ended.
    void openDialog(std::function<void()> show);
    void openDeferredDialogs();

    ClientArea* client_ = nullptr;
    PlayPause pause_;
    bool inPlayFrame_ = false;
    bool closed_ = false;
    std::vector<std::function<void()>> deferredDialogs_;
    std::function<void()> makeDialogs_;
    std::unique_ptr<GameWatch> watch_;
    Stage* stage_ = nullptr;
    QPoint windowedPos_;  // where the window stood before fullscreen
    std::unique_ptr<PadInput> pads_;
    std::unique_ptr<loader::LoadingHold> libraryHold_;
    QPoint wantedFramePos_;
    bool shownOnce_ = false;
    bool titleWaved_ = false;  // a title frame has been shown in this run
    bool idleInstalled_ = false;
};

extern TForm1* Form1;

}  // namespace zekra
