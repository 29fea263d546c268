/*
 * Puts off one piece of start-up work and moves another to a second thread. The application's
 * style is replaced by a proxy that answers requests for the two tool bar extension arrows with an
 * icon holding only the request; the icon puts that request to the base style when first painted
 * or measured. The session bus is opened by an asynchronous task.
 */
#include "platform/toolkit/start_up.h"

#include <QApplication>
#include <QDBusConnection>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <future>
#include <optional>

namespace zekra::toolkit {

namespace {

// An icon made by the style the first time it is drawn or measured, as the
// style would have made it when asked.
class IconReadWhenUsed : public QIconEngine {
public:
    IconReadWhenUsed(const QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : style_(style), which_(which), direction_(direction)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // The copy takes the request, not the icon already read, so it asks the style again on its own
    // first use.
    QIconEngine* clone() const override { return new IconReadWhenUsed(style_, which_, direction_); }

private:
    const QIcon& icon()
    {
        // An empty answer is kept too, so the style is asked once at most, even if it is gone by
        // then.
        if (!icon_) {
            QStyleOption option;
            option.direction = direction_;
            icon_ = style_ ? style_->standardIcon(which_, &option) : QIcon();
        }
        return *icon_;
    }

    QPointer<const QStyle> style_;  // an icon may outlive a style replaced
    QStyle::StandardPixmap which_;
    Qt::LayoutDirection direction_;
    std::optional<QIcon> icon_;
};

class ArrowsReadWhenDrawn : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
            // The option is the caller's and may be gone when the icon is drawn, so its direction
            // is copied now.
            const Qt::LayoutDirection direction =
                option != nullptr ? option->direction : QGuiApplication::layoutDirection();
            return QIcon(new IconReadWhenUsed(baseStyle(), which, direction));
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

void readOverflowArrowsWhenDrawn()
{
    if (dynamic_cast<ArrowsReadWhenDrawn*>(QApplication::style()) != nullptr) {
        return;
    }
    // A fresh style of the same name is wrapped, as setStyle may delete the present one. If the
    // factory knows no such name, the style stays as it is.
    if (QStyle* chosen = QStyleFactory::create(QApplication::style()->name())) {
        QApplication::setStyle(new ArrowsReadWhenDrawn(chosen));
    }
}

void openSessionBusAhead()
{
    // Waited for at exit, so that the bus is not torn down under it.
    static std::future<void> opening = std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
}

}  // namespace zekra::toolkit
