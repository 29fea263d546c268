#pragma once
// The program's own scale: the whole program (window, menu, dialogs and
// their text) shown 1 to 6 times larger. The toolkit takes a scale only when
// it starts, as a factor that multiplies the desktop's own (HiDPI) one.

#include <QByteArray>

class QActionGroup;

namespace zekra {

inline constexpr int smallestScale = 1;
inline constexpr int largestScale = 6;

// The toolkit's scale factor for `scale`, given the one the user set
// (QT_SCALE_FACTOR, empty when unset): the two multiply.
QByteArray toolkitScaleFactor(const QByteArray& usersFactor, int scale);

// Sets the toolkit's scale factor for this run; call before the application
// object is made.
void applyProgramScale(int scale);
// The scale this run was started at (by applyProgramScale).
int programScale();
// Puts the user's own factor back, for a program started from this one.
void restoreUsersScaleFactor();
// Sets the toolkit's factor for a program started from this one so that it
// runs at `wanted` device pixels per pixel where this one runs at `now`:
// for a desktop scale too large for the screen.
void scaleFactorForNextStart(double now, int wanted);

// The scale chosen for the next start is settings.nextStartScale. Choosing
// one keeps it within 1 to 6 and checks its item in the group that shows the
// choice (the items' data are the scales), if one is shown.
void chooseNextStartScale(int scale);
// The group that shows the choice from now on; forgotten when destroyed.
void showNextStartScaleIn(QActionGroup* group);

}  // namespace zekra
