// The controls of a watched game: Space or P pauses, Right and Left step one
// frame while paused, + and - (and the watch menu) set the speed, Home
// starts again from frame 1. The window's title shows where the watch is.

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

#include "audio/music.h"
#include "platform/kernel/tick_counter.h"
#include "platform/raster/surface.h"
#include "platform/runtime/random.h"
#include "render/frame_drawing.h"
#include "render/pause_marker.h"
#include "render/stars.h"
#include "shell/windows/Unit1.h"
#include "world/player.h"
#include "world/playfield.h"
#include "world/world_state.h"

namespace zekra {

// Difference 61: a watch can be paused, stepped, sped up, slowed down and
// started again, and its title says where it is.
bool TForm1::watchKey(const QKeyEvent& event)
{
    if (!watch_) {
        return false;
    }
    // Held, Right and Left step on; the others act once per press.
    const bool once = !event.isAutoRepeat();
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_P:
    case Qt::Key_Pause:
        if (once) {
            toggleWatchPause();
        }
        return true;
    case Qt::Key_Right: stepWatch(1); return true;
    case Qt::Key_Left: stepWatch(-1); return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (once) {
            setWatchSpeed(watch_->speed() + 1);
        }
        return true;
    case Qt::Key_Minus:
        if (once) {
            setWatchSpeed(watch_->speed() - 1);
        }
        return true;
    case Qt::Key_Home:
        if (once) {
            restartWatch();
        }
        return true;
    default: return false;
    }
}

void TForm1::buildWatchMenu()
{
    watchMenu = menuBar()->addMenu(tr("再生(&W)"));
    auto* pause = watchMenu->addAction(tr("一時停止(&P)"), this, [this] { toggleWatchPause(); });
    pause->setShortcutVisibleInContextMenu(true);
    watchMenu->addAction(tr("最初から(&H)"), this, [this] { restartWatch(); });
    watchMenu->addSeparator();
    auto* group = new QActionGroup(watchMenu);
    for (int i = 0; i < static_cast<int>(kWatchSpeeds.size()); ++i) {
        QAction* item =
            watchMenu->addAction(QString::fromStdString(watchSpeedName(i)), this, [this, i] { setWatchSpeed(i); });
        item->setCheckable(true);
        item->setChecked(i == watch_->speed());
        group->addAction(item);
        watchSpeedItems.push_back(item);
    }
}

bool TForm1::watchHoldsFrame()
{
    const bool holds = watch_->holdsFrame();
    if (holds && !watch_->stepped() && !watchMarker_) {
        showPauseMarker(QCoreApplication::translate("PlayPause", "P で再開"));
        watchMarker_ = true;
    } else if ((!holds || watch_->stepped()) && watchMarker_) {
        takeDownWatchMarker();
    }
    return holds;
}

void TForm1::takeDownWatchMarker()
{
    if (watchMarker_) {
        hidePauseMarker();
        watchMarker_ = false;
    }
}

void TForm1::toggleWatchPause()
{
    if (!watch_ || gameOver) {
        return;
    }
    const bool pausing = !watch_->paused();
    watch_->setPaused(pausing);
    pausing ? pauseMusic() : resumeMusic();
    showWatchTitle();
}

void TForm1::stepWatch(int frames)
{
    if (!watch_ || !watch_->paused()) {
        return;
    }
    if (frames > 0) {
        if (!gameOver) {
            watch_->allowStep();
        }
        return;
    }
    // Back: the game again from frame 1, quietly, to the frame before.
    const std::int32_t target = watch_->framesPlayed() - 1;
    if (target < 1) {
        return;
    }
    takeDownWatchMarker();
    restartWatch();
    watch_->noteStepped();
    watch_->quiet = true;
    while (watch_->framesPlayed() < target && !gameOver) {
        playFrame();
    }
    watch_->quiet = false;
    showWatchTitle();
}

void TForm1::setWatchSpeed(int index)
{
    if (!watch_) {
        return;
    }
    watch_->setSpeed(index);
    if (static_cast<std::size_t>(watch_->speed()) < watchSpeedItems.size()) {
        watchSpeedItems[static_cast<std::size_t>(watch_->speed())]->setChecked(true);
    }
    showWatchTitle();
}

void TForm1::restartWatch()
{
    if (!watch_) {
        return;
    }
    resetWorld(tickCount());
    watchMarker_ = false;  // the window is blackened under it
    prepareWatchPictures();
    randSeed = watch_->seed();
    placePlayerShip();
    releaseAllKeys();
    watch_->restart();
    sendMusicCommand("seek BGM to start");
    Button1Click();
    if (watch_->paused()) {
        pauseMusic();
    }
    Button2->show();
    showWatchTitle();
}

void TForm1::prepareWatchPictures()
{
    // The first frame is drawn on a black window, as the replay tool draws it.
    fillRect(canvas().surface, 0, 0, kClientWidth, kClientHeight, RasterOp::blackness);
    dirtyRects.count = 0;
    const replay::PictureSettings& pictures = watch_->script().pictures;
    if (pictures.stars) {
        randSeed = *pictures.stars;
        initStars();
        moveStars(pictures.starsMoved);
    }
}

// A running watch's title follows it ten times a second, and at once when
// it is paused, stepped or ends: a new title every frame kept the window
// system and the window manager redrawing the frame fifty times a second.
void TForm1::followWatchInTitle()
{
    constexpr std::int32_t kTitleInterval = 100;
    if (!watch_->paused() && !gameOver && !watch_->allPlayed() &&
        tickDiff(tickCount(), watchTitleShown_) < kTitleInterval) {
        return;
    }
    showWatchTitle();
}

// "Zekra for Windows - 再生中 DATE SCORE点 — F/T m:ss.cc/m:ss.cc", then the
// speed when not 1x and "一時停止" when paused.
void TForm1::showWatchTitle()
{
    if (!watch_) {
        return;
    }
    QString title = QStringLiteral("Zekra for Windows - ") + tr("再生中");
    const WatchClaims& claims = watch_->claims();
    if (!claims.date.empty()) {
        title += u' ' + QString::fromStdString(claims.date);
    }
    if (claims.score) {
        title += u' ' + tr("%1点").arg(*claims.score);
    }
    const std::int32_t total = watch_->script().frames;
    title +=
        QStringLiteral(" — %1/%2 %3/%4")
            .arg(watch_->framesPlayed())
            .arg(total)
            .arg(QString::fromStdString(watchClock(watch_->framesPlayed())), QString::fromStdString(watchClock(total)));
    if (watch_->speed() != kNormalWatchSpeed) {
        title += u' ' + QString::fromStdString(watchSpeedName(watch_->speed()));
    }
    if (watch_->paused()) {
        title += u' ' + tr("一時停止");
    }
    setWindowTitle(title);
    watchTitleShown_ = tickCount();
}

}  // namespace zekra
