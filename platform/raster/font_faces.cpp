#include "platform/raster/font_faces.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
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

void startReadingFontDatabase(const QFont& font, const QString& sample)
{
    // Waited for at exit, as the configuration's reading.
    static std::future<void> reading = std::async(std::launch::async, [font, sample] {
        QFontDatabase::families();
        if (!sample.isEmpty()) {
            QFontMetrics(font).horizontalAdvance(sample);
        }
    });
}

}  // namespace zekra
