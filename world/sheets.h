#pragma once
// The sprite sheets as the world sees them: an identifier with the sheet's
// size. A sheet is twice as wide as its sprite (sprite half, mask half); the
// world computes with the full width and the height. The pictures themselves
// belong to the renderer.

#include <cstdint>
#include <string_view>

namespace zekra {

enum class SheetId : std::uint8_t {
    my,
    jidead1,
    jidead2,
    teki1,
    teki2,
    teki3,
    sbos,
    boss,
    ultim1,
    ultim2,
    tama,
    tama2,
    laser,
    way,
    tam1,
    tam2,
    elaser,
    clash1,
    clash2,
    power,
};

inline constexpr int kSheetCount = static_cast<int>(SheetId::power) + 1;

struct SheetInfo {
    std::string_view name;
    std::int32_t width;   // W: the whole sheet, sprite and mask side by side
    std::int32_t height;  // H
};

const SheetInfo& sheetInfo(SheetId id);

inline std::int32_t sheetWidth(SheetId id)
{
    return sheetInfo(id).width;
}
inline std::int32_t sheetHeight(SheetId id)
{
    return sheetInfo(id).height;
}
inline std::string_view sheetName(SheetId id)
{
    return sheetInfo(id).name;
}

}  // namespace zekra
