#pragma once
// The background dialog: the star field on or off.

#include "platform/toolkit/form.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zekra {

class Thaik : public toolkit::Form {
    Q_OBJECT

public:
    Thaik();

    QPushButton* Button1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // on
    QRadioButton* RadioButton2 = nullptr;  // off
};

extern Thaik* haik;

}  // namespace zekra
