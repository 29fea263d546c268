#include "shell/dialog_art.h"

#include <QtCore/qresource.h>

// Outside any namespace, as the resource initialiser requires. The resource
// sits in a static library, so nothing would pull it in without this call.
static void initDialogArt()
{
    Q_INIT_RESOURCE(dialog_art);
}

namespace zekra {

namespace {

QPixmap loadArt(const char* path)
{
    static const bool initialised = [] {
        initDialogArt();
        return true;
    }();
    (void)initialised;
    return QPixmap(QString::fromLatin1(path));
}

}  // namespace

QPixmap powerSheetPixmap()
{
    return loadArt(":/dialogs/power.xpm");
}

QPixmap aboutPixmap()
{
    return loadArt(":/dialogs/about.xpm");
}

}  // namespace zekra
