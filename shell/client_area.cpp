#include "shell/client_area.h"

#include <QPaintEvent>
#include <QMetaObject>
#include <QPainter>
#include <QRegion>

namespace zekra {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.surface.setChangeListener([this](const QRect& rect) { noteChange(rect); });
}

void ClientArea::noteChange(const QRect& rect)
{
    if (changes_.empty()) {
        QMetaObject::invokeMethod(this, &ClientArea::requestRepaint, Qt::QueuedConnection);
    }
    changes_.push_back(rect);
}

void ClientArea::requestRepaint()
{
    // Many scattered changes (a star frame) cost less as their bounding box.
    constexpr std::size_t kMostRects = 48;
    if (changes_.size() > kMostRects) {
        QRect box;
        for (const QRect& r : changes_) {
            box |= r;
        }
        update(box);
    } else {
        QRegion region;
        for (const QRect& r : changes_) {
            region += r;
        }
        update(region);
    }
    changes_.clear();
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

// Difference 13: a repaint shows what the game last drew, not the window's
// background.
void ClientArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& area : event->region()) {
        painter.drawImage(area, canvas_.surface.image(), area);
    }
}

}  // namespace zekra
