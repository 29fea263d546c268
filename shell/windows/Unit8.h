#pragma once
// The challenge mode dialog: frames as fast as the machine allows.

#include "platform/toolkit/form.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace zekra {

class TForm8 : public toolkit::Form {
    Q_OBJECT

public:
    TForm8();

    QLabel* Label1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // yes
    QRadioButton* RadioButton2 = nullptr;  // no thanks
    QPushButton* Button1 = nullptr;
};

extern TForm8* Form8;

}  // namespace zekra
