#include "shell/desktop/scale_fit.h"

#include <QMenuBar>
#include <QScreen>

#include "shell/desktop/command_line.h"
#include "world/playfield.h"

namespace zekra {

namespace {

// A title bar and borders as window managers draw them, in screen pixels.
constexpr QSize kUsualFrame(10, 32);

// The main window's content at scale 1 in logical pixels: the client area
// and a menu bar in the interface's font.
QSize contentAtOne()
{
    QMenuBar bar;
    bar.addMenu(QStringLiteral("Game"));
    return {kClientWidth, kClientHeight + bar.sizeHint().height()};
}

bool fits(QSize outer, QSize available)
{
    return outer.width() <= available.width() && outer.height() <= available.height();
}

}  // namespace

// Difference 41: the scale fits the screen.
int largestFittingScale(QSize available, QSize atOne, QSize frame, int asked)
{
    for (int scale = asked; scale > 1; --scale) {
        if (fits(atOne * scale + frame, available)) {
            return scale;
        }
    }
    return 1;
}

int largestFittingScaleOn(const QScreen& screen, int currentScale, int asked)
{
    if (asked <= 1) {
        return 1;  // fits or not, there is no smaller: no menu bar made before the window's
    }
    const double perScale = screen.devicePixelRatio() / currentScale;
    const QSize available = screen.availableGeometry().size() * screen.devicePixelRatio();
    return largestFittingScale(available, (QSizeF(contentAtOne()) * perScale).toSize(), kUsualFrame, asked);
}

// Difference 41: the desktop's own scale counts too.
std::optional<int> fittingPixelRatio(QSize available, QSize atOne, QSize frame, double ratio)
{
    if (fits((QSizeF(atOne) * ratio).toSize() + frame, available)) {
        return std::nullopt;
    }
    int whole = 1;
    while (fits(atOne * (whole + 1) + frame, available)) {
        ++whole;
    }
    // A ratio of 1 that does not fit either is the least there is.
    return whole < ratio ? std::optional<int>(whole) : std::nullopt;
}

std::optional<int> fittingPixelRatioOn(const QScreen& screen)
{
    const double ratio = screen.devicePixelRatio();
    if (ratio <= 1) {
        return std::nullopt;  // nothing smaller: no menu bar made before the window's
    }
    const QSize available = screen.availableGeometry().size() * ratio;
    return fittingPixelRatio(available, contentAtOne(), kUsualFrame, ratio);
}

QStringList argumentsAtScale(const QStringList& arguments, int scale)
{
    return argumentsWithout(arguments, QStringLiteral("--scale"))
           << QStringLiteral("--scale") << QString::number(scale);
}

}  // namespace zekra
