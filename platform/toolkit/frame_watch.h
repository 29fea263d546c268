#pragma once
// The window manager frames a window a moment after it is mapped and tells
// no widget event about it; until then a move places the client area, not
// the frame. Windows that must stand at a frame position watch for it.

#include <QPoint>
#include <QSize>
#include <functional>

class QWidget;

namespace zekra::toolkit {

// The window's frame decoration: its outer size minus its client size
// (nothing while the window is unframed).
QSize frameOf(const QWidget& window);
// The frame's top left corner and a move that puts it at `pos`. These ask
// the window system, not the widget: a widget keeps the frame it saw at
// its last move or resize, and a busy window manager may announce the
// frame after those, which left windows placed as if unframed for good.
QPoint framePosition(const QWidget& window);
void moveFrame(QWidget& window, QPoint pos);
// Whether a frame decoration is there. On an enlarged screen a thin border
// may round to no width at all while the title bar still has a height.
bool isFramed(QSize frame);

// Calls `settle` with the frame once the shown window is framed (at once if
// it already is), and again every 10 ms until `settle` has said for 300 ms
// that the window stands where it should, the window is hidden, or ten
// seconds have passed.
// A window still unframed then has no frame: `settle` gets one
// call with an empty size.
void watchFrame(QWidget& window, std::function<bool(QSize frame)> settle);

}  // namespace zekra::toolkit
