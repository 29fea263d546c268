#pragma once
// A dialog window with a modal result, as the game's dialogs expect: a
// non-zero result ends the modal display, the title bar's close gives
// Cancel, and Escape gives the result its OK button gives (or nothing).

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

namespace zekra::toolkit {

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrIgnore = 5;

// Where the dialogs stand: `origin` is the screen point that stands for the
// main window's frame corner as the dialogs were placed for it (at (240, 50)
// of an 800-pixel-wide screen); `area` is the part of the screen a dialog
// must stay on.
struct DialogAnchor {
    QPoint origin;
    QRect area;
};
inline constexpr QPoint designedAnchor{240, 50};
// The source of the anchor for every form; without one, forms stand at
// their designed places.
void setDialogAnchor(std::function<std::optional<DialogAnchor>()> anchor);

// The least move that keeps `rect` wholly on `area` (its top-left corner
// first, when it is larger).
QPoint keptOn(const QRect& area, const QRect& rect);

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
    // Sizeable frame; the outer size includes the frame decoration. The
    // decoration is known only once the window system has framed the shown
    // window, so until then a usual frame is assumed; whenever the frame
    // turns out different, the client area is adjusted to keep the outer
    // size (the user's own resizing is kept as it is).
    void setOuterSize(int width, int height);
    // Centres the whole window, frame included, on the screen at every
    // showing, once the frame is known.
    void setScreenCentred(bool centred);
    // The designed place of the whole window's top-left corner, frame
    // included. At every showing the form stands where it stood beside the
    // main window, or where the user last moved it beside it, and wholly on
    // the screen's available area.
    void setFramePosition(int left, int top);
    // The modal result that Escape gives; mrNone (the default) leaves the
    // form open.
    void setEscapeResult(int result) { escapeResult_ = result; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    int modalResult_ = mrNone;
    int escapeResult_ = mrNone;
    bool modal_ = false;
    bool sizeable_ = false;
    bool screenCentred_ = false;
    bool framed_ = false;
    QSize frameSeen_;               // outer size minus client size, as last seen
    std::optional<QPoint> offset_;  // from the anchor's origin
    QPoint placedAt_;

    void settleFrame();
    void applyFrame(QSize frame);
    QPoint wantedFramePos() const;
    void focusCheckedChoice();
};

}  // namespace zekra::toolkit
