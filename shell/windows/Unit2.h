#pragma once
// The help dialog with the controls.

#include <utility>
#include <vector>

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

    // Every key and controller button, as bound when the dialog opens: the
    // action on the left, its keys on the right.
    std::vector<std::pair<QLabel*, QLabel*>> keyRows;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillKeyRows();
};

extern Thelpf* helpf;

}  // namespace zekra
