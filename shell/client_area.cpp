#include "shell/client_area.h"

#include <QPaintEvent>
#include <QPainter>

namespace zekra {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.surface.setChangeListener([this](const QRect& rect) { update(rect); });
}

void ClientArea::setClientSize(int width, int height)
{
    setFixedSize(width, height);
    canvas_.surface.setSize(width, height);
    canvas_.surface.fill(colour_);
}

void ClientArea::setColour(Colour colour)
{
    colour_ = colour;
    canvas_.brushColour = colour;
    canvas_.surface.fill(colour);
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area, canvas_.surface.image(), area);
}

}  // namespace zekra
