// The main window on big screens: fullscreen, where the stage fills the
// screen under the menu bar and shows the game at the largest whole scale
// that fits, centred on black (leaving gives the window back where it was,
// at its fixed size); and the menu of the program's scale from the next
// start.

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "platform/toolkit/frame_watch.h"
#include "shell/desktop/program_scale.h"
#include "shell/desktop/scale_fit.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/pieces/stage.h"
#include "world/playfield.h"
#include "world/settings.h"

namespace zekra {

// Difference 37: the program's scale, chosen in the menu. The toolkit takes
// a scale only at start, and the menu says so.
void TForm1::buildScaleMenu(QMenu* menu)
{
    scaleMenu = menu->addMenu(tr("表示倍率(&Z)"));
    QAction* note = scaleMenu->addAction(tr("（次回の起動から有効）"));
    note->setEnabled(false);
    scaleMenu->addSeparator();
    auto* group = new QActionGroup(scaleMenu);
    group->setExclusive(true);
    for (int n = smallestScale; n <= largestScale; ++n) {
        QAction* item = scaleMenu->addAction(tr("%1倍(&%1)").arg(n));
        item->setCheckable(true);
        item->setData(n);
        group->addAction(item);
        scaleItems.push_back(item);
        connect(item, &QAction::triggered, this, [n] { chooseNextStartScale(n); });
    }
    showNextStartScaleIn(group);
    setNextStartScale(smallestScale);
    connect(scaleMenu, &QMenu::aboutToShow, this, [this] { offerFittingScales(); });
}

// Difference 41: only the scales at which the window fits the screen it is
// on are offered (1x always).
void TForm1::offerFittingScales()
{
    const QScreen* shown = screen();
    if (shown == nullptr) {
        return;
    }
    const double ratio = shown->devicePixelRatio();
    const QSize content(kClientWidth, kClientHeight + menuBar()->height());
    const QSize frame = toolkit::isFramed(toolkit::frameOf(*this)) ? toolkit::frameOf(*this) * ratio : QSize(10, 32);
    const int fits = largestFittingScale(shown->availableGeometry().size() * ratio,
                                         (QSizeF(content) * (ratio / programScale())).toSize(), frame, largestScale);
    for (QAction* item : scaleItems) {
        item->setVisible(item->data().toInt() <= fits);
    }
}

int TForm1::nextStartScale() const
{
    return settings.nextStartScale;
}

void TForm1::setNextStartScale(int scale)
{
    chooseNextStartScale(scale);
}

void TForm1::toggleFullScreen()
{
    setFullScreen(!isFullScreen());
}

// Difference 34: fullscreen at a whole scale, centred on black.
void TForm1::setFullScreen(bool fullScreen)
{
    if (fullScreen == isFullScreen()) {
        return;
    }
    if (fullScreen) {
        windowedPos_ = toolkit::framePosition(*this);
        // The fixed size would keep the window from filling the screen.
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        stage_->setFitting(true);
        showFullScreen();
    } else {
        stage_->setFitting(false);
        showNormal();
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        placeFrameOnceFramed(windowedPos_);
    }
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && fullScreenItem != nullptr) {
        fullScreenItem->setChecked(isFullScreen());
    }
}

}  // namespace zekra
