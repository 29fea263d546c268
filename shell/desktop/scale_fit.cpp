#include "shell/desktop/scale_fit.h"

#include <QMenuBar>
#include <QScreen>

#include "shell/desktop/command_line.h"
#include "world/playfield.h"

namespace zekra {

namespace {

// A title bar and borders as window managers draw them, in screen pixels.
constexpr QSize kUsualFrame(10, 32);

}  // namespace

// Difference 41: the scale fits the screen.
int largestFittingScale(QSize available, QSize atOne, QSize frame, int asked)
{
    for (int scale = asked; scale > 1; --scale) {
        const QSize outer = atOne * scale + frame;
        if (outer.width() <= available.width() && outer.height() <= available.height()) {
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
    // The menu bar in the interface's font, as the main window will have it.
    QMenuBar bar;
    bar.addMenu(QStringLiteral("Game"));
    const double perScale = screen.devicePixelRatio() / currentScale;
    const QSize content(kClientWidth, kClientHeight + bar.sizeHint().height());
    const QSize available = screen.availableGeometry().size() * screen.devicePixelRatio();
    return largestFittingScale(available, (QSizeF(content) * perScale).toSize(), kUsualFrame, asked);
}

QStringList argumentsAtScale(const QStringList& arguments, int scale)
{
    return argumentsWithout(arguments, QStringLiteral("--scale"))
           << QStringLiteral("--scale") << QString::number(scale);
}

}  // namespace zekra
