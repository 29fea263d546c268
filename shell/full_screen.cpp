// The main window in fullscreen: the stage fills the screen under the menu
// bar and shows the game at the largest whole scale that fits, centred on
// black; leaving gives the window back where it was, at its fixed size.

#include <QAction>
#include <QEvent>
#include <QLayout>

#include "shell/Unit1.h"
#include "shell/stage.h"

namespace zekra {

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
        windowedPos_ = pos();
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
