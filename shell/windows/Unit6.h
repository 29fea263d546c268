#pragma once
// The sprite mode dialog: masked or plain sprite drawing.

#include "platform/toolkit/form.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zekra {

class Tspr : public toolkit::Form {
    Q_OBJECT

public:
    Tspr();

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // full
    QRadioButton* RadioButton2 = nullptr;  // simple
    QPushButton* Button1 = nullptr;
};

extern Tspr* spr;

}  // namespace zekra
