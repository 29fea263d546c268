#include "world/replay/trace.h"

#include <charconv>

#include "world/world_state.h"

namespace zekra::replay {

namespace {

void appendNumber(std::string& out, std::int64_t value)
{
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

void appendReal(std::string& out, const Real48& value)
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (const std::uint8_t b : value.bytes()) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0xF]);
    }
}

bool hasPhase(std::uint16_t k) { return k == Teki1 || k == Teki2 || k == Ultim; }
bool hasDx(std::uint16_t k) { return k == Teki3 || k == Sbos || k == Boss; }
bool hasDy(std::uint16_t k) { return k == Teki1 || k == Teki2 || k == Sbos; }
bool hasTimer(std::uint16_t k) { return k == Teki3 || k == Clash || k == Jidead || k == My; }
bool hasHp(std::uint16_t k) { return k == Teki1 || k == Teki2 || k == Teki3 || k == Sbos || k == Boss; }

void appendGroup(std::string& out, const GameObject& o)
{
    appendNumber(out, o.kind);
    out.push_back(',');
    appendNumber(out, o.x);
    out.push_back(',');
    appendNumber(out, o.y);
    out.push_back(',');
    out.append(sheetName(o.image));
    if (hasPhase(o.kind)) {
        out.push_back(',');
        appendReal(out, o.phase);
        out.push_back(',');
        appendReal(out, o.phaseStep);
    }
    if (hasDx(o.kind)) {
        out.push_back(',');
        appendNumber(out, o.dx);
    }
    if (hasDy(o.kind)) {
        out.push_back(',');
        appendNumber(out, o.dy);
    }
    if (hasTimer(o.kind)) {
        out.push_back(',');
        appendNumber(out, o.timer);
    }
    if (hasHp(o.kind)) {
        out.push_back(',');
        appendNumber(out, o.hp);
    }
}

}  // namespace

void appendTraceLine(std::string& out, std::int32_t frame, const char* effect)
{
    for (const std::int64_t v : {std::int64_t{frame}, std::int64_t{score}, std::int64_t{lives},
                                 std::int64_t{weapon}, std::int64_t{level}, std::int64_t{invincible},
                                 std::int64_t{shotsAlive}, std::int64_t{shotClock}}) {
        appendNumber(out, v);
        out.push_back(' ');
    }
    out.append(effect != nullptr ? effect : "-");
    out.push_back(' ');
    appendNumber(out, objCount);
    for (std::int32_t i = 0; i < objCount; ++i) {
        out.push_back(' ');
        appendGroup(out, objects[static_cast<std::size_t>(i)]);
    }
    out.push_back('\n');
}

}  // namespace zekra::replay
