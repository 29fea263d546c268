#pragma once
// What the main window shows under its menu bar: the client area, and in
// fullscreen the black around it. In a window the stage is exactly the
// client area; in fullscreen it fills the screen and shows the client area
// centred, at the largest whole number of screen pixels per game pixel that
// fits.

#include <QWidget>

namespace zekra {

class ClientArea;

class Stage : public QWidget {
public:
    Stage(QWidget* parent, ClientArea* client);

    // Fitting: the client area is enlarged to fill the stage as far as whole
    // screen pixels per game pixel allow. Not fitting: it is shown at zoom 1.
    void setFitting(bool fitting);
    bool fitting() const { return fitting_; }

    // Screen pixels per game pixel that fit `available` screen pixels for a
    // client area of `design` game pixels; at least 1.
    static int fittingScale(QSize available, QSize design);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    ClientArea* client_;
    bool fitting_ = false;
};

}  // namespace zekra
