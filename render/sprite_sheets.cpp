#include "render/sprite_sheets.h"

#include <QImage>
#include <QImageReader>
#include <QString>
#include <QtGlobal>
#include <array>
#include <future>

#include "render/render_target.h"

// The resource file is compiled into this static library; a static
// library's resources register only when asked to.
static void registerSpriteResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(sprites);
        return true;
    }();
    (void)registered;
}

namespace zekra {

namespace {

Surface load(std::string_view name, int width, int height)
{
    registerSpriteResources();
    const QString path =
        QStringLiteral(":/sprites/%1.xpm").arg(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    // Read as what it is: a reader left to guess the format loads every
    // image plugin of the system to ask it first.
    QImageReader reader(path, "xpm");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    // The pictures are part of the program: a missing or misdrawn one is a
    // broken build, not a condition to play on with.
    if (image.isNull()) {
        qFatal("picture %s is missing from the program", qPrintable(path));
    }
    if (image.width() != width || image.height() != height) {
        qFatal("picture %s is %dx%d, not %dx%d", qPrintable(path), image.width(), image.height(), width, height);
    }
    return Surface(image);
}

const std::array<Surface, kSheetCount>& sheets()
{
    static const std::array<Surface, kSheetCount> all = [] {
        std::array<Surface, kSheetCount> made;
        for (int i = 0; i < kSheetCount; ++i) {
            const SheetInfo& info = sheetInfo(static_cast<SheetId>(i));
            made[static_cast<std::size_t>(i)] = load(info.name, info.width, info.height);
        }
        return made;
    }();
    return all;
}

}  // namespace

const Surface& sheetSurface(SheetId id)
{
    return sheets()[static_cast<std::size_t>(id)];
}

const Surface& picture(PictureId id)
{
    static const Surface title = load("title", 300, 60);
    static const Surface gameov = load("gameov", 300, 80);
    static const Surface ready = load("ready", 150, 50);
    switch (id) {
    case PictureId::title: return title;
    case PictureId::gameov: return gameov;
    case PictureId::ready: break;
    }
    return ready;
}

const Surface& aboutPicture()
{
    static const Surface about = load("about", 300, 60);
    return about;
}

namespace {

std::future<void>& decoding()
{
    static std::future<void> started;
    return started;
}

}  // namespace

void startDecodingPictures()
{
    // A picture's first use decodes it under its static's guard: whichever
    // thread comes second waits for it, so the order is free.
    decoding() = std::async(std::launch::async, [] {
        sheets();
        picture(PictureId::title);
        picture(PictureId::gameov);
        picture(PictureId::ready);
        aboutPicture();
    });
}

void prepareSheets()
{
    for (int i = 0; i < kSheetCount; ++i) {
        const Surface& sheet = sheetSurface(static_cast<SheetId>(i));
        blockTransfer(buffer, 0, 0, sheet.width(), sheet.height(), sheet, 0, 0, RasterOp::srcCopy);
    }
    const Surface& ready = picture(PictureId::ready);
    blockTransfer(buffer, 0, 0, ready.width(), ready.height(), ready, 0, 0, RasterOp::srcCopy);
}

}  // namespace zekra
