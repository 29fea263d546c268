#pragma once
// The difficulty dialog: how often a power-up can drop.

#include "platform/toolkit/form.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zekra {

class Tnani : public toolkit::Form {
    Q_OBJECT

public:
    Tnani();

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // HARD
    QRadioButton* RadioButton2 = nullptr;  // NORMAL
    QRadioButton* RadioButton3 = nullptr;  // EASY
    QPushButton* Button1 = nullptr;
};

extern Tnani* nani;

}  // namespace zekra
