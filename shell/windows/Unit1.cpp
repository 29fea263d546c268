#include "shell/windows/Unit1.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "audio/sound_settings.h"
#include "platform/kernel/tick_counter.h"
#include "platform/loader/shared_library.h"
#include "platform/runtime/random.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/error_box.h"
#include "platform/toolkit/frame_watch.h"
#include "render/frame_drawing.h"
#include "render/render_target.h"
#include "render/sprite_sheets.h"
#include "render/stars.h"
#include "render/window_font.h"
#include "scores/score_file.h"
#include "shell/desktop/language.h"
#include "shell/input/pad_input.h"
#include "shell/play/best5_menu.h"
#include "shell/play/game_over.h"
#include "shell/play/game_recording.h"
#include "shell/windows/About.h"
#include "shell/windows/Unit2.h"
#include "shell/windows/Unit5.h"
#include "shell/windows/Unit6.h"
#include "shell/windows/Unit7.h"
#include "shell/windows/Unit8.h"
#include "shell/windows/controls_dialog.h"
#include "shell/windows/pieces/stage.h"
#include "world/player.h"
#include "world/playfield.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {

TForm1* Form1 = nullptr;

namespace {

// The sound's libraries, opened by the music's thread, wait for the first
// frame; a window that never shows holds them no longer than this.
constexpr std::chrono::milliseconds kLibraryHoldLongest{2000};
constexpr Colour kGreen = 0x008000;  // the colour the window was designed in

QPushButton* makeButton(QWidget* parent, const char* caption, int width, int height, int left, int top)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    QFont font(QStringLiteral("System"));
    font.setPixelSize(13);
    button->setFont(font);
    button->setGeometry(left, top, width, height);
    return button;
}

}  // namespace

// No event dispatches the creation and destruction handlers, so each has
// the error boundary of its own.
TForm1::TForm1() : libraryHold_(std::make_unique<loader::LoadingHold>(kLibraryHoldLongest))
{
    buildDesignedWindow();
    toolkit::runHandler([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    // The frame tick goes with its window: no frame runs on a window being
    // destroyed (an error box of the destruction would otherwise run some).
    if (auto* app = toolkit::Application::instance(); app != nullptr && idleInstalled_) {
        app->setIdleHandler({});
    }
    followPlayerControls({});
    setFrameShowRequest({});
    toolkit::runHandler([this] { FormDestroy(); });
}

// The window as designed, before its creation handler runs. This is what
// stays when creation fails.
void TForm1::buildDesignedWindow()
{
    setWindowTitle(QStringLiteral("Zekra for Windows"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    client_ = new ClientArea(this);
    stage_ = new Stage(this, client_);
    setCentralWidget(stage_);
    buildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    client_->setColour(kGreen);
    client_->setClientSize(599, 213);
    QFont systemFont(QStringLiteral("System"));
    systemFont.setPixelSize(16);
    canvas().setFont(systemFont);
    canvas().fontColour = black;
    placeWindow(193, 244);

    Button1 = makeButton(client_, "&Start!", 100, 33, 448, 80);
    Button2 = makeButton(client_, "&End", 75, 25, 447, 15);
    Button3 = makeButton(client_, "&Retry", 75, 25, 447, 47);
    Button2->hide();
    Button3->hide();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { applicationStateChanged(state); });

    pads_ = std::make_unique<PadInput>(
        this, [this] { pressShownStartButton(); }, [this] { pause_.toggle(); });
    client_->setAfterFirstPaint([this] {
        libraryHold_->release();
        // The title shows no text: the window's face is fitted once it is
        // on the screen (its loading held the font database, which the menu
        // bar's and buttons' faces wait for, before).
        startFittingWindowFont();
        makeDialogs();
        pads_->start();
    });
    // Each main window begins with the default controls; the remembered
    // ones are set once the windows are made.
    followPlayerControls([this] { followControls(); });
    setPlayerControls(Controls{});
    if (auto* app = toolkit::Application::instance()) {
        app->setKeyPreview(
            this, [this](QKeyEvent& e) { return FormKeyDown(e); }, [this](QKeyEvent& e) { return FormKeyUp(e); });
    }
}

void TForm1::buildMenu()
{
    QMenuBar* MainMenu1 = menuBar();
    auto item = [this](QMenu* menu, const QString& caption, void (TForm1::*handler)()) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return action;
    };
    end1 = MainMenu1->addMenu(tr("ｹﾞｰﾑ(&G)"));
    BEST51 = item(end1, tr("BEST 5(&B)"), &TForm1::BEST51Click);
    end1->addSeparator();
    end2 = item(end1, tr("終了(&X)"), &TForm1::end2Click);
    N1 = MainMenu1->addMenu(tr("ｵﾌﾟｼｮﾝ(&O)"));
    K1 = item(N1, tr("難易度設定(&C)"), &TForm1::K1Click);
    KB1 = item(N1, tr("背景設定(&B)"), &TForm1::KB1Click);
    K2 = item(N1, tr("スプライト設定(&S)"), &TForm1::K2Click);
    // Difference 45: the keys and controller buttons are the player's.
    K4 = item(N1, tr("キー設定(&K)"), &TForm1::K4Click);
    N1->addSeparator();
    K3 = item(N1, tr("挑戦！！"), &TForm1::K3Click);
    About1 = item(N1, tr("ﾊﾞｰｼﾞｮﾝ情報(&V)"), &TForm1::About1Click);
    // Difference 34: fullscreen, from the menu and by F11.
    N1->addSeparator();
    fullScreenItem = item(N1, tr("全画面表示(&F)"), &TForm1::toggleFullScreen);
    fullScreenItem->setCheckable(true);
    buildScaleMenu(N1);
    buildSoundItems(N1);
    // Difference 16: the interface language, named in the other language
    // so that a player who cannot read this one finds it.
    N3 = N1->addSeparator();
    Lang1 = item(N1, tr("English(&E)"), &TForm1::Lang1Click);
    Help1 = MainMenu1->addMenu(tr("ﾍﾙﾌﾟ(&H)"));
    Show1 = item(Help1, tr("表示(&P)"), &TForm1::Show1Click);
    // An open menu has the keyboard: the window would not see a key-up.
    for (QMenu* menu : {end1, N1, Help1}) {
        connect(menu, &QMenu::aboutToShow, this, [] { releaseAllKeys(); });
    }
}

void TForm1::placeWindow(int left, int top)
{
    wantedFramePos_ = QPoint(left, top);
    move(left, top);
}

bool TForm1::event(QEvent* event)
{
    // Difference 21: the window loses the keyboard to a dialog of the game
    // or to another window; the key-ups of the keys held now will go there,
    // so every key is let go at once instead of staying held.
    const auto type = event->type();
    if (type == QEvent::WindowDeactivate || type == QEvent::WindowBlocked) {
        releaseAllKeys();
    }
    return QMainWindow::event(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_) {
        return;  // a window the user has moved stays where it is
    }
    shownOnce_ = true;
    placeFrameOnceFramed(wantedFramePos_);
    // The buttons' face is loaded while the window manager frames and maps
    // the window, not in the first frame's painting: their fixed places
    // never measured their texts before.
    QTimer::singleShot(0, this, [this] { QFontMetrics(Button1->font()).horizontalAdvance(Button1->text()); });
}

void TForm1::placeFrameOnceFramed(QPoint framePos)
{
    // Until the window manager has framed the window, a move places the
    // client area: once framed, place the frame itself where it belongs. A
    // busy window manager may still move the window a moment later (it
    // places a new window, or puts one back from fullscreen, after our
    // move), so the place must hold a while before the watch ends.
    constexpr int kHeldMs = 1000;
    auto held = std::make_shared<QElapsedTimer>();
    toolkit::watchFrame(*this, [this, framePos, held](QSize frame) {
        if (isFullScreen()) {
            return true;  // the screen is the place now
        }
        if (toolkit::isFramed(frame) && toolkit::framePosition(*this) != framePos) {
            toolkit::moveFrame(*this, framePos);
            held->invalidate();
            return false;
        }
        if (!held->isValid()) {
            held->start();
        }
        return held->elapsed() >= kHeldMs;
    });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    closed_ = true;
    QMainWindow::closeEvent(event);
}

void TForm1::FormCreate()
{
    // Difference 31: a watched game neither reads nor writes the table.
    watch_ = takeGameToWatch();
    if (!watch_) {
        loadScores();
    }
    client_->setClientSize(kClientWidth, kClientHeight);
    // A watch, opened from the table of a game under way as a rule, opens
    // beside that game's window, not exactly on top of it.
    const int offset = watch_ ? kWatchWindowOffset : 0;
    placeWindow(toolkit::screenWidth() / 2 - 160 + offset, 50 + offset);

    client_->setColour(black);
    setWindowFont(canvas());

    buffer.setSize(client_->width(), client_->height());

    settings.challenge = false;
    settings.frameInterval = 20;
    settings.background = true;
    settings.fullSprites = true;
    settings.powerInterval = 1500;

    setWindowCanvas(canvas());
    // Unpaced frames are drawn into the surface only when it is shown. A
    // watch paces every frame, and the picture before each wait is shown.
    client_->setBeforePresent([] { showPendingFrame(); });
    if (!watch_) {
        setFrameShowRequest([this] { client_->requestPresent(); });
    }
    if (auto* app = toolkit::Application::instance()) {
        app->setIdleHandler([this](bool& done) { appidle(done); });
        idleInstalled_ = true;
    }

    resetWorld(tickCount());

    Button1->move(110, 350);
    Button2->move(180, 350);
    Button3->move(80, 350);

    sendMusicCommand("open bgm.mid alias BGM");
    prepareEffects();  // Difference 54
    placePlayerShip();
    prepareSheets();
    initStars();
    if (watch_) {
        startWatch();
    } else {
        openGameRecording();
    }
}

void TForm1::FormDestroy()
{
    finishEffects();
    sendMusicCommand("close BGM");
    if (!watch_) {
        closeGameRecording();
        saveScores();
    }
}

void TForm1::applicationStateChanged(Qt::ApplicationState state)
{
    // Difference 24: another program's window took the keyboard; the game's
    // own dialogs keep the application active and the game running.
    if (state != Qt::ApplicationActive) {
        pause_.pauseForAnotherProgram();
    }
}

void TForm1::Button1Click()
{
    pause_.forget();
    sendMusicCommand("play BGM");
    bgmTick = tickCount();
    Button1->hide();
    titleMode = false;
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::Button3Click()
{
    sendMusicCommand("seek BGM to start");
    Button2->hide();
    Button3->hide();
    Button1->show();
    endRecordingAtReset();
    resetWorld(tickCount());
    placePlayerShip();
}

void TForm1::end2Click()
{
    close();
}

void TForm1::BEST51Click()
{
    openDialog([] { showBest5FromMenu(); });
}

void TForm1::K1Click()
{
    openDialog([] { nani->showModal(); });
}

void TForm1::KB1Click()
{
    openDialog([] { haik->showModal(); });
}

void TForm1::K2Click()
{
    openDialog([] { spr->showModal(); });
}

void TForm1::K3Click()
{
    openDialog([] { Form8->showModal(); });
}

void TForm1::K4Click()
{
    openDialog([] { controlsDialog->showModal(); });
}

void TForm1::About1Click()
{
    openDialog([] { AboutBox->showModal(); });
}

void TForm1::Show1Click()
{
    openDialog([] { helpf->showModal(); });
}

// Difference 29: a dialog asked for while a play frame waits opens when that
// frame has ended, so the frames that run behind it are whole frames, one
// after another, as a replay of the game runs them.
void TForm1::openDialog(std::function<void()> show)
{
    if (inPlayFrame_) {
        deferredDialogs_.push_back(std::move(show));
        return;
    }
    makeDialogs();
    show();
}

void TForm1::openDeferredDialogs()
{
    while (!deferredDialogs_.empty()) {
        const std::function<void()> show = std::move(deferredDialogs_.front());
        deferredDialogs_.erase(deferredDialogs_.begin());
        // The window may have been closed during the frame: nothing opens.
        if (!closed_) {
            makeDialogs();
            show();
        }
    }
}

void TForm1::Lang1Click()
{
    requestLanguageSwitch(this, !titleMode && !gameOver);
}

void TForm1::showEndAndRetry()
{
    Button2->show();
    if (!watch_) {
        Button3->show();  // a watched game has nothing to retry
    }
}

// Difference 31: the window plays a recorded game; the world starts from the
// recorded state, and the star field as the recording prepared it.
void TForm1::startWatch()
{
    prepareWatchPictures();
    randSeed = watch_->seed();
    releaseAllKeys();
    // What would change the game or the table is not offered.
    BEST51->setEnabled(false);
    K1->setEnabled(false);
    K3->setEnabled(false);
    Button1Click();
    // End stops the watch at any time, by the mouse or Alt+E; never by the
    // Space that a player may press out of habit.
    Button2->setFocusPolicy(Qt::NoFocus);
    Button2->show();
    buildWatchMenu();
    watch_->restartPacing();
    showWatchTitle();
}

// The final score as the game-over sequence shows it, without the ranking.
void TForm1::endWatch(std::int32_t frames)
{
    noteGameEndForTests(frames, score);
    showFinalScore();
}

}  // namespace zekra
