#include "shell/windows/pieces/dialog_art.h"

#include <QGuiApplication>
#include <cmath>

#include "render/sprite_sheets.h"

namespace zekra {

namespace {

// Difference 35: on a scaled screen a picture is enlarged here, in whole
// blocks, before the toolkit sees it; the toolkit would smooth it.
QPixmap crisp(const QImage& picture)
{
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    const int k = std::max(1, static_cast<int>(std::ceil(ratio - 1e-6)));
    if (k == 1) {
        return QPixmap::fromImage(picture);
    }
    QPixmap pixmap =
        QPixmap::fromImage(picture.scaled(picture.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(k);
    return pixmap;
}

}  // namespace

QPixmap powerSheetPixmap()
{
    return crisp(sheetSurface(SheetId::power).image());
}

QPixmap aboutPixmap()
{
    return crisp(aboutPicture().image());
}

}  // namespace zekra
