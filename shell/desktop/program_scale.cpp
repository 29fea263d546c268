/*
 * Scales the program through the QT_SCALE_FACTOR environment variable, which Qt reads as it
 * starts. The user's own value is remembered at the first applyProgramScale, so that later factors
 * build on it and restoreUsersScaleFactor can put it back. A scale chosen while running goes only
 * into the settings and the menu group, not into the running scale.
 */
#include "shell/desktop/program_scale.h"

#include <QAction>
#include <QActionGroup>
#include <QPointer>
#include <QtGlobal>
#include <optional>

#include "world/settings.h"

namespace zekra {

namespace {

constexpr const char* kVariable = "QT_SCALE_FACTOR";

// What the user had set, before this program changed it.
std::optional<QByteArray>& usersFactor()
{
    static std::optional<QByteArray> factor;
    return factor;
}

int& runningScale()
{
    static int scale = smallestScale;
    return scale;
}

QPointer<QActionGroup>& shownIn()
{
    static QPointer<QActionGroup> group;
    return group;
}

}  // namespace

int programScale()
{
    return runningScale();
}

QByteArray toolkitScaleFactor(const QByteArray& usersFactor, int scale)
{
    bool ok = false;
    const double own = usersFactor.toDouble(&ok);
    const double base = ok && own > 0.0 ? own : 1.0;
    return QByteArray::number(base * qBound(smallestScale, scale, largestScale), 'g', 6);
}

// Difference 37: the program's own scale.
void applyProgramScale(int scale)
{
    // Only the first call records the variable; a later one would read this program's own factor
    // and multiply it again.
    if (!usersFactor()) {
        usersFactor() = qgetenv(kVariable);
    }
    runningScale() = qBound(smallestScale, scale, largestScale);
    const QByteArray factor = toolkitScaleFactor(*usersFactor(), scale);
    if (factor == "1" && usersFactor()->isEmpty()) {
        return;  // nothing to change
    }
    qputenv(kVariable, factor);
}

void restoreUsersScaleFactor()
{
    if (!usersFactor()) {
        return;
    }
    if (usersFactor()->isEmpty()) {
        qunsetenv(kVariable);
    } else {
        qputenv(kVariable, *usersFactor());
    }
}

void scaleFactorForNextStart(double now, int wanted)
{
    bool ok = false;
    const double inUse = qgetenv(kVariable).toDouble(&ok);
    // The ratio keeps the desktop's share of the scale. With 2 in the variable, now 3.0 and wanted
    // 2, the factor is 2 * 2 / 3, written as 1.33333. `now` must not be zero.
    const double factor = (ok && inUse > 0.0 ? inUse : 1.0) * wanted / now;
    qputenv(kVariable, QByteArray::number(factor, 'g', 6));
}

void chooseNextStartScale(int scale)
{
    settings.nextStartScale = qBound(smallestScale, scale, largestScale);
    if (shownIn().isNull()) {
        return;
    }
    for (QAction* item : shownIn()->actions()) {
        item->setChecked(item->data().toInt() == settings.nextStartScale);
    }
}

void showNextStartScaleIn(QActionGroup* group)
{
    shownIn() = group;
}

}  // namespace zekra
