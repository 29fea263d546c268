/*
 * Declares a modal form, built whole by its constructor, and the global pointer its callers use.
 */
#pragma once
// The about dialog.

#include "platform/toolkit/form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace zekra {

class TAboutBox : public toolkit::Form {
    Q_OBJECT

public:
    TAboutBox();

    // Set in the constructor; the labels' coordinates count from Panel1, not the dialog.
    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Label1 = nullptr;  // our own line
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TAboutBox* AboutBox;

}  // namespace zekra
