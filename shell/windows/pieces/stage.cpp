/*
 * Centres the client area on black and, while fitting is on, enlarges it to the largest whole
 * number of screen pixels per game pixel that fits, at least 1. Turning fitting on and each resize
 * after it recompute the zoom; turning it off restores zoom 1.
 */
#include "shell/windows/pieces/stage.h"

#include <QGridLayout>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "shell/windows/pieces/client_area.h"

namespace zekra {

Stage::Stage(QWidget* parent, ClientArea* client) : QWidget(parent), client_(client)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    client_->setParent(this);
    layout->addWidget(client_, 0, 0, Qt::AlignCenter);
}

int Stage::fittingScale(QSize available, QSize design)
{
    if (design.isEmpty()) {
        return 1;
    }
    // Integer division rounds down: 1920 x 1080 for a 640 x 480 design gives min(3, 2) = 2.
    return std::max(1, std::min(available.width() / design.width(), available.height() / design.height()));
}

void Stage::setFitting(bool fitting)
{
    fitting_ = fitting;
    if (fitting_) {
        fit();
    } else {
        client_->setZoom(1.0);
    }
}

void Stage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (fitting_) {
        fit();
    }
}

void Stage::fit()
{
    // Counted in screen pixels, so that a desktop scale (HiDPI) or the
    // program's own scale still gives whole screen pixels per game pixel.
    const qreal ratio = devicePixelRatioF();
    const QSize available(static_cast<int>(std::floor(width() * ratio + 1e-6)),
                          static_cast<int>(std::floor(height() * ratio + 1e-6)));
    const int scale = fittingScale(available, client_->designSize());
    // The zoom counts in logical pixels: at ratio 1.5 a scale of 2 becomes 1.333, which is 2
    // screen pixels again.
    client_->setZoom(scale / ratio);
}

}  // namespace zekra
