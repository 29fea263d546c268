#pragma once
// The name entry after a high score.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "platform/toolkit/form.h"

namespace zekra {

class FreshKeysOnly;

class Tentry : public toolkit::Form {
    Q_OBJECT

public:
    Tentry();

    // The name entry of a ranking: clears the name, plays "cong.wav", shows
    // the dialog modally and returns the text typed (UTF-8), however the
    // dialog was closed.
    std::string askName();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    FreshKeysOnly* freshKeys_ = nullptr;
};

extern Tentry* entry;

}  // namespace zekra
