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
#include <functional>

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
    // Asks for a presentation at the display's pace, as a drawing does.
    void requestPresent() { firstChange(); }
    // Runs before every presentation and repaint: the game draws there
    // what it kept back from the surface.
    void setBeforePresent(std::function<void()> before) { beforePresent_ = std::move(before); }
    // Runs once, from the event loop, after the first repaint has put the
    // game's picture in the window.
    void setAfterFirstPaint(std::function<void()> after) { afterFirstPaint_ = std::move(after); }

    // Milliseconds between two presentations at most once per refresh.
    int refreshInterval() const;

    // Shows the client area `zoom` times its size, its buttons with it (a
    // fullscreen window enlarges it so). Game coordinates do not change.
    void setZoom(qreal zoom);
    qreal zoom() const { return zoom_; }
    // The client size in game pixels, whatever the zoom.
    QSize designSize() const { return design_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void firstChange();
    // Screen pixels per game pixel, rounded up: the scale the surface keeps
    // its enlarged copy at, so that text is drawn at the size it is seen.
    int shownScale() const;
    QRect shownRect(const QRect& game) const;
    void zoomChildren();

    Canvas canvas_;
    Damage damage_;
    std::function<void()> beforePresent_;
    std::function<void()> afterFirstPaint_;
    QElapsedTimer sincePresent_;
    QTimer paceTimer_;
    bool presentQueued_ = false;
    Colour colour_ = black;
    QSize design_;
    qreal zoom_ = 1.0;
};

}  // namespace zekra
