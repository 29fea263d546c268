#include "shell/windows/pieces/dialog_places.h"

#include <QMenuBar>
#include <QScreen>

#include "platform/toolkit/form.h"
#include "platform/toolkit/frame_watch.h"
#include "shell/windows/Unit1.h"

namespace zekra {

// Difference 40: every dialog but the about box stands relative to the main
// window (or to the centred playfield in fullscreen), wholly on the screen.
DialogPlaces::DialogPlaces(TForm1& window)
{
    // A usual frame until the window's own is seen.
    clientInFrame_ = std::make_shared<QPoint>(4, 23 + window.menuBar()->sizeHint().height());
    toolkit::setDialogAnchor([&window, clientInFrame = clientInFrame_]() -> std::optional<toolkit::DialogAnchor> {
        const QScreen* screen = window.screen();
        if (screen == nullptr || !window.isVisible() || window.isMinimized()) {
            return std::nullopt;
        }
        const QPoint client = window.client()->mapToGlobal(QPoint(0, 0));
        if (window.isFullScreen()) {
            return toolkit::DialogAnchor{client - *clientInFrame, screen->availableGeometry()};
        }
        const QPoint frame = toolkit::framePosition(window);
        if (toolkit::isFramed(toolkit::frameOf(window))) {
            *clientInFrame = client - frame;
        }
        return toolkit::DialogAnchor{frame, screen->availableGeometry()};
    });
}

DialogPlaces::~DialogPlaces()
{
    toolkit::setDialogAnchor({});
}

}  // namespace zekra
