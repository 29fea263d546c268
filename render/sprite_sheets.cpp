#include "render/sprite_sheets.h"

#include <array>

#include "render/render_target.h"

namespace zekra {

namespace {

std::array<Surface, kSheetCount>& sheets()
{
    static std::array<Surface, kSheetCount> all = [] {
        std::array<Surface, kSheetCount> made;
        for (int i = 0; i < kSheetCount; ++i) {
            const SheetInfo& info = sheetInfo(static_cast<SheetId>(i));
            made[static_cast<std::size_t>(i)] = Surface(info.width, info.height);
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
    static const Surface title(300, 60);
    static const Surface gameov(300, 80);
    static const Surface ready(150, 50);
    switch (id) {
    case PictureId::title:
        return title;
    case PictureId::gameov:
        return gameov;
    case PictureId::ready:
        break;
    }
    return ready;
}

void prepareSheets() {}

}  // namespace zekra
