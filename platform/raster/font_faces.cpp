#include "platform/raster/font_faces.h"

#include <QFont>
#include <QStringList>

namespace zekra {

void installFontSubstitutions()
{
    QFont::insertSubstitutions(QString::fromUtf8("MS 明朝"),
                               {QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho")});
    QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic")});
    QFont::insertSubstitutions(QStringLiteral("System"), {QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")});
}

}  // namespace zekra
