#include "shell/client_area.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace zekra {

namespace {

// A region of more pieces than this is shown as its bounding rectangle:
// one copy costs the window system less than many small ones (a star frame
// touches tiles all over the window).
constexpr int kMostPieces = 48;

}  // namespace

ClientArea::ClientArea(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    paceTimer_.setSingleShot(true);
    paceTimer_.setTimerType(Qt::PreciseTimer);
    connect(&paceTimer_, &QTimer::timeout, this, [this] { presentNow(); });
    damage_.setOnFirstMark([this] { firstChange(); });
    canvas_.surface.setDamage(&damage_);
    sincePresent_.start();
    toolkit::addPresentationSource(this);
}

ClientArea::~ClientArea()
{
    toolkit::removePresentationSource(this);
    canvas_.surface.setDamage(nullptr);
}

int ClientArea::refreshInterval() const
{
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const qreal rate = shown != nullptr ? shown->refreshRate() : 60.0;
    // Screens that report nothing sensible are taken as 60 Hz.
    const qreal hertz = rate >= 20.0 && rate <= 500.0 ? rate : 60.0;
    return std::max(1, static_cast<int>(std::floor(1000.0 / hertz)));
}

// Difference 19: drawing reaches the screen at the display's pace.
// The first drawing since the last presentation: it is shown when control
// is back in the event loop (so the rest of the frame joins it) if a refresh
// has passed since the last one, else when the refresh has passed.
void ClientArea::firstChange()
{
    const qint64 remaining = refreshInterval() - sincePresent_.elapsed();
    if (remaining <= 0) {
        if (!presentQueued_) {
            presentQueued_ = true;
            QMetaObject::invokeMethod(this, [this] {
                presentQueued_ = false;
                presentNow();
            }, Qt::QueuedConnection);
        }
    } else if (!paceTimer_.isActive()) {
        paceTimer_.start(static_cast<int>(remaining));
    }
}

void ClientArea::presentNow()
{
    paceTimer_.stop();
    if (damage_.empty()) {
        return;
    }
    QRegion region = damage_.take();
    sincePresent_.restart();
    if (region.rectCount() > kMostPieces) {
        region = region.boundingRect();
    }
    repaint(region);
}

void ClientArea::setClientSize(int width, int height)
{
    setFixedSize(width, height);
    damage_.setSize(width, height);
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
