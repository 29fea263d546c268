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

// The effect of choosing the stars on or off, by the dialog's buttons or
// before the dialog is made. Challenge mode keeps them off: they would only
// slow it down.
void chooseBackground(bool shown);

}  // namespace zekra
