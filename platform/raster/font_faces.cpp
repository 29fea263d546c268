#include "platform/raster/font_faces.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QStringList>
#include <future>

namespace zekra {

void installFontSubstitutions()
{
    QFont::insertSubstitutions(QString::fromUtf8("MS 明朝"),
                               {QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho")});
    QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic")});
    QFont::insertSubstitutions(QStringLiteral("System"), {QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")});
}

void startReadingFontConfiguration()
{
    // Waited for at exit, so that the library is not torn down under it.
    static std::future<void> reading = std::async(std::launch::async, [] { FcInit(); });
}

}  // namespace zekra
