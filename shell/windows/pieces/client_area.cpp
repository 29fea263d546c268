#include "shell/windows/pieces/client_area.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <utility>

namespace zekra {

namespace {

// A region of more pieces than this is shown as its bounding rectangle:
// one copy costs the window system less than many small ones (a star frame
// touches tiles all over the window).
constexpr int kMostPieces = 48;

// A child's place and font size at zoom 1, kept while it is shown zoomed.
constexpr const char* kDesignGeometry = "zekraDesignGeometry";
constexpr const char* kDesignFontSize = "zekraDesignFontSize";

QRectF zoomed(const QRect& game, qreal zoom)
{
    return {game.x() * zoom, game.y() * zoom, game.width() * zoom, game.height() * zoom};
}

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
    if (presentQueued_ || paceTimer_.isActive()) {
        return;  // asked already (unpaced frames ask every frame)
    }
    const qint64 remaining = refreshInterval() - sincePresent_.elapsed();
    if (remaining <= 0) {
        if (!presentQueued_) {
            presentQueued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    presentQueued_ = false;
                    presentNow();
                },
                Qt::QueuedConnection);
        }
    } else if (!paceTimer_.isActive()) {
        paceTimer_.start(static_cast<int>(remaining));
    }
}

void ClientArea::presentNow()
{
    if (beforePresent_) {
        beforePresent_();
    }
    paceTimer_.stop();
    if (damage_.empty()) {
        return;
    }
    QRegion region = damage_.take();
    sincePresent_.restart();
    if (region.rectCount() > kMostPieces) {
        region = region.boundingRect();
    }
    if (zoom_ != 1.0) {
        QRegion shown;
        for (const QRect& r : region) {
            shown += shownRect(r);
        }
        region = shown;
    }
    repaint(region);
}

QRect ClientArea::shownRect(const QRect& game) const
{
    if (zoom_ == 1.0) {
        return game;
    }
    return zoomed(game, zoom_).toAlignedRect();
}

void ClientArea::setClientSize(int width, int height)
{
    design_ = QSize(width, height);
    setFixedSize(shownRect(QRect(QPoint(0, 0), design_)).size());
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

void ClientArea::setZoom(qreal zoom)
{
    if (zoom <= 0.0 || zoom == zoom_) {
        return;
    }
    zoom_ = zoom;
    setFixedSize(shownRect(QRect(QPoint(0, 0), design_)).size());
    zoomChildren();
    update();
}

void ClientArea::zoomChildren()
{
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->property(kDesignGeometry).isValid()) {
            child->setProperty(kDesignGeometry, child->geometry());
            child->setProperty(kDesignFontSize, child->font().pixelSize());
        }
        child->setGeometry(shownRect(child->property(kDesignGeometry).toRect()));
        const int designFont = child->property(kDesignFontSize).toInt();
        if (designFont > 0) {
            QFont font = child->font();
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(designFont * zoom_))));
            child->setFont(font);
        }
        if (zoom_ == 1.0) {
            // Back at its design: from now on the child is placed as usual.
            child->setProperty(kDesignGeometry, QVariant());
            child->setProperty(kDesignFontSize, QVariant());
        }
    }
}

int ClientArea::shownScale() const
{
    return std::max(1, static_cast<int>(std::ceil(devicePixelRatioF() * zoom_ - 1e-6)));
}

// Difference 13: a repaint shows what the game last drew, not the window's
// background.
void ClientArea::paintEvent(QPaintEvent* event)
{
    if (beforePresent_) {
        beforePresent_();
    }
    Surface& surface = canvas_.surface;
    surface.setShownScale(shownScale());
    const int k = surface.shownScale();
    const QImage& shown = surface.shownImage();
    const QRect all(QPoint(0, 0), design_);
    QPainter painter(this);
    for (const QRect& area : event->region()) {
        // The game pixels under the area, whole.
        const QRect game =
            QRectF(area.x() / zoom_, area.y() / zoom_, area.width() / zoom_, area.height() / zoom_).toAlignedRect() &
            all;
        if (game.isEmpty()) {
            continue;
        }
        painter.drawImage(zoomed(game, zoom_), shown, QRect(game.topLeft() * k, game.size() * k));
    }
    if (afterFirstPaint_) {
        QMetaObject::invokeMethod(this, std::exchange(afterFirstPaint_, {}), Qt::QueuedConnection);
    }
}

}  // namespace zekra
