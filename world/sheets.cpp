#include "world/sheets.h"

#include <array>

namespace zekra {

namespace {

// In the order of SheetId, one a line.
// clang-format off
constexpr std::array<SheetInfo, kSheetCount> kSheets{{
    {"my", 64, 32},
    {"jidead1", 64, 32},
    {"jidead2", 64, 32},
    {"teki1", 64, 32},
    {"teki2", 64, 32},
    {"teki3", 64, 32},
    {"sbos", 64, 64},
    {"boss", 128, 128},
    {"ultim1", 64, 32},
    {"ultim2", 64, 32},
    {"tama", 64, 32},
    {"tama2", 64, 32},
    {"laser", 8, 16},
    {"way", 32, 8},
    {"tam1", 32, 16},
    {"tam2", 32, 16},
    {"elaser", 32, 32},
    {"clash1", 64, 32},
    {"clash2", 64, 32},
    {"power", 64, 32},
}};
// clang-format on

}  // namespace

const SheetInfo& sheetInfo(SheetId id)
{
    return kSheets[static_cast<std::size_t>(id)];
}

}  // namespace zekra
