#pragma once
// Alt combinations are commands, never text.

class QWidget;

namespace zekra {

// Stops `edit` from typing the character of an Alt combination (Alt+R would
// otherwise put "r" into the box). Other keys, input-method text and the
// edit keys are untouched.
void keepAltOutOfText(QWidget& edit);

}  // namespace zekra
