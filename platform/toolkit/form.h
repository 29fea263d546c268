#pragma once
// A dialog window with a modal result, as the game's dialogs expect: a
// non-zero result ends the modal display, the title bar's close gives
// Cancel, and Escape does not close it.

#include <QDialog>

namespace zekra::toolkit {

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrIgnore = 5;

class Form : public QDialog {
public:
    explicit Form(QWidget* parent = nullptr);

    int modalResult() const { return modalResult_; }
    // A non-zero result closes the form while it is shown modally.
    void setModalResult(int result);

    // Shows the form modally; the idle handler keeps being called meanwhile.
    // Returns the modal result. A form that is already visible cannot be
    // made modal: that raises std::logic_error.
    int showModal();

    // Fixed dialog frame with the given client size.
    void setFixedClientSize(int width, int height);
    // Sizeable frame; the outer size includes the frame decoration.
    void setOuterSize(int width, int height);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    int modalResult_ = mrNone;
    bool modal_ = false;
};

}  // namespace zekra::toolkit
