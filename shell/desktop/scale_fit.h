#pragma once
// The program's scale never makes the main window larger than the screen's
// available area: the largest scale that fits is taken instead, and the
// zoom menu offers only the scales that fit.

#include <QSize>
#include <QStringList>
#include <optional>

class QScreen;

namespace zekra {

// The largest scale from 1 to `asked` at which a window of `atOne` device
// pixels at scale 1 (its content: client area and menu bar), with a frame
// of `frame` device pixels that does not grow with the scale, fits
// `available` device pixels; 1 when none does.
int largestFittingScale(QSize available, QSize atOne, QSize frame, int asked);

// The same for the main window on `screen`, for a program running at
// `currentScale`, before the window exists: its content from its designed
// size and a menu bar, and a usual frame.
int largestFittingScaleOn(const QScreen& screen, int currentScale, int asked);

// When a window of `atOne` logical pixels (its content), with a frame of
// `frame` device pixels, does not fit `available` device pixels at `ratio`
// device pixels per logical pixel (the desktop's scale times the program's),
// the largest whole ratio at which it does, at least 1: whole, so that every
// pixel of the game stays a square of equal pixels. Nothing when it fits, or
// when no smaller ratio is to be had.
std::optional<int> fittingPixelRatio(QSize available, QSize atOne, QSize frame, double ratio);

// The same for the main window on `screen`, before the window exists.
std::optional<int> fittingPixelRatioOn(const QScreen& screen);

// The command line of the same program at another scale for one run.
QStringList argumentsAtScale(const QStringList& arguments, int scale);

}  // namespace zekra
