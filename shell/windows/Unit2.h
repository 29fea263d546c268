#pragma once
// The help dialog with the controls.

#include "platform/toolkit/form.h"

class QLabel;
class QPushButton;

namespace zekra {

class Thelpf : public toolkit::Form {
    Q_OBJECT

public:
    Thelpf();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image1 = nullptr;  // the power-up item, beginning Label4's sentence
    QLabel* Label4 = nullptr;
    QPushButton* Button1 = nullptr;
};

extern Thelpf* helpf;

}  // namespace zekra
