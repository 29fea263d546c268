#pragma once
// The main window's client area: shows the window's persistent drawing
// surface. Game code draws into the surface at any time; painting only
// copies the changed part to the screen, without smoothing, so pixels stay
// crisp on scaled screens.

#include <QWidget>
#include <vector>

#include "platform/raster/canvas.h"

namespace zekra {

class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent);

    Canvas& canvas() { return canvas_; }

    // New client size; the surface is filled with the window colour.
    void setClientSize(int width, int height);
    void setColour(Colour colour);
    Colour colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void noteChange(const QRect& rect);
    void requestRepaint();

    Canvas canvas_;
    // Changes since the last repaint request; handed to the toolkit at once
    // when the event loop next runs, instead of one request per pixel.
    std::vector<QRect> changes_;
    Colour colour_ = black;
};

}  // namespace zekra
