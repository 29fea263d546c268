#pragma once
// The main window's client area: shows the window's persistent drawing
// surface. Game code draws into the surface at any time; what it drew is
// handed to the window system at the display's pace, at most once per
// refresh and at once before the loop may sit idle. Painting only copies
// the changed part to the screen, without smoothing, so pixels stay crisp
// on scaled screens.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "platform/raster/canvas.h"
#include "platform/raster/damage.h"
#include "platform/toolkit/presentation.h"

namespace zekra {

class ClientArea : public QWidget, public toolkit::PresentationSource {
public:
    explicit ClientArea(QWidget* parent);
    ~ClientArea() override;

    Canvas& canvas() { return canvas_; }

    // New client size; the surface is filled with the window colour.
    void setClientSize(int width, int height);
    void setColour(Colour colour);
    Colour colour() const { return colour_; }

    void presentNow() override;

    // Milliseconds between two presentations at most once per refresh.
    int refreshInterval() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void firstChange();

    Canvas canvas_;
    Damage damage_;
    QElapsedTimer sincePresent_;
    QTimer paceTimer_;
    bool presentQueued_ = false;
    Colour colour_ = black;
};

}  // namespace zekra
