/*
 * Builds each trace line as text directly in one growing buffer. appendTraceLine reserves the
 * longest form its line can take, then hands a pointer along the put functions, each of which
 * writes there and returns the position after its text. commitTail takes the last pointer and
 * makes the line part of the trace. The values come straight from the world's globals, so the line
 * shows them as they stand at the call.
 */
#include "world/replay/trace.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "world/world_state.h"

namespace zekra::replay {

// Growth at least doubles the capacity: with 100 held, 90 used and 50 wanted, the new buffer has
// 200. Growing moves the text, so a pointer from an earlier call is then dead.
char* TraceBuffer::reserveTail(std::size_t n)
{
    if (capacity_ - size_ < n) {
        const std::size_t wanted = std::max(size_ + n, 2 * capacity_);
        // Not make_unique_for_overwrite: the web edition's library lacks it.
        std::unique_ptr<char[]> grown(new char[wanted]);
        std::copy_n(data_.get(), size_, grown.get());
        data_ = std::move(grown);
        capacity_ = wanted;
    }
    return data_.get() + size_;
}

namespace {

// The most characters one number, one real and one group can take.
constexpr std::size_t kNumber = 11;  // "-2147483648"
constexpr std::size_t kReal = 12;
constexpr std::size_t kSheetName = 8;
// Adds up to 97 characters. The sum has room for every optional field, though no kind in the table
// shows all five.
constexpr std::size_t kGroup =
    1 + 5 + 1 + kNumber + 1 + kNumber + 1 + kSheetName + 2 * (1 + kReal) + 2 * (1 + kNumber) + 2 * (1 + 3);
constexpr std::size_t kHeader = 9 * (kNumber + 1);
constexpr std::size_t kSlack = 4;  // a small number is copied as four characters

// The decimal digits of 0 to 999, padded to four characters, with their
// count in the last: nearly every number of a trace is one of these.
struct SmallNumbers {
    char text[1000][4];

    constexpr SmallNumbers() : text{}
    {
        for (int v = 0; v < 1000; ++v) {
            const int length = v < 10 ? 1 : v < 100 ? 2 : 3;
            int rest = v;
            // Fills from the last digit back: 42 becomes '4', '2', a zero byte and the count 2.
            for (int i = length - 1; i >= 0; --i) {
                text[v][i] = static_cast<char>('0' + rest % 10);
                rest /= 10;
            }
            text[v][3] = static_cast<char>(length);
        }
    }
};

constexpr SmallNumbers kSmallNumbers;

// The minus is written first and overwritten unless value is negative. With 64 bits, -2147483648
// can be negated. The bytes copied after a short number are scratch: the next put overwrites them.
[[gnu::always_inline]] inline char* putNumber(char* p, std::int64_t value)
{
    *p = '-';
    p += value < 0 ? 1 : 0;
    const std::int64_t magnitude = value < 0 ? -value : value;
    if (magnitude < 1000) {
        const char* digits = kSmallNumbers.text[magnitude];
        std::memcpy(p, digits, 4);  // the reserve per number holds the fourth
        return p + digits[3];
    }
    return std::to_chars(p, p + 20, magnitude).ptr;
}

char* putChar(char* p, char c)
{
    *p = c;
    return p + 1;
}

// Two hex digits per byte, high half first, so the trace shows the stored value without rounding.
char* putReal(char* p, const Real48& value)
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (const std::uint8_t b : value.bytes()) {
        p[0] = kHex[b >> 4];
        p[1] = kHex[b & 0xF];
        p += 2;
    }
    return p;
}

char* putText(char* p, std::string_view text)
{
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// The fields each kind's group shows after kind, x, y and sheet.
enum Field : std::uint8_t { kPhase = 1, kDx = 2, kDy = 4, kTimer = 8, kHp = 16 };

struct KindFields {
    std::uint8_t of[256];

    constexpr KindFields() : of{}
    {
        of[Teki1] = kPhase | kDy | kHp;
        of[Teki2] = kPhase | kDy | kHp;
        of[Teki3] = kDx | kTimer | kHp;
        of[Sbos] = kDx | kDy | kHp;
        of[Boss] = kDx | kHp;
        of[Ultim] = kPhase;
        of[Clash] = kTimer;
        of[Jidead] = kTimer;
        of[My] = kTimer;
    }
};

constexpr KindFields kKindFields;

// The table ends at kind 255; a larger kind gets no extra fields instead of a read past the end.
std::uint8_t fieldsOf(std::uint16_t kind)
{
    return kind < 256 ? kKindFields.of[kind] : 0;
}

char* putGroup(char* p, const GameObject& o)
{
    p = putNumber(p, o.kind);
    p = putNumber(putChar(p, ','), o.x);
    p = putNumber(putChar(p, ','), o.y);
    p = putText(putChar(p, ','), sheetName(o.image));
    const std::uint8_t fields = fieldsOf(o.kind);
    if (fields == 0) {
        return p;
    }
    if ((fields & kPhase) != 0) {
        p = putReal(putChar(p, ','), o.phase);
        p = putReal(putChar(p, ','), o.phaseStep);
    }
    if ((fields & kDx) != 0) {
        p = putNumber(putChar(p, ','), o.dx);
    }
    if ((fields & kDy) != 0) {
        p = putNumber(putChar(p, ','), o.dy);
    }
    if ((fields & kTimer) != 0) {
        p = putNumber(putChar(p, ','), o.timer);
    }
    if ((fields & kHp) != 0) {
        p = putNumber(putChar(p, ','), o.hp);
    }
    return p;
}

}  // namespace

void appendTraceLine(TraceBuffer& out, std::int32_t frame, const char* effect)
{
    const std::string_view effectName = effect != nullptr ? effect : "-";
    // A negative count would become a huge size_t, so it gives no groups; the line still prints
    // objCount itself.
    const auto groups = static_cast<std::size_t>(std::max(objCount, 0));
    // One reserve covers the whole line, since growing midway would leave p in the freed buffer.
    // Two objects and effect "-" reserve 108 + 1 + 1 + 194 + 1 + 4 = 309.
    char* p = out.reserveTail(kHeader + effectName.size() + 1 + groups * kGroup + 1 + kSlack);
    for (const std::int64_t v :
         {std::int64_t{frame}, std::int64_t{score}, std::int64_t{lives}, std::int64_t{weapon}, std::int64_t{level},
          std::int64_t{invincible}, std::int64_t{shotsAlive}, std::int64_t{shotClock}}) {
        p = putChar(putNumber(p, v), ' ');
    }
    p = putChar(putText(p, effectName), ' ');
    p = putNumber(p, objCount);
    for (std::size_t i = 0; i < groups; ++i) {
        p = putGroup(putChar(p, ' '), objects[i]);
    }
    out.commitTail(putChar(p, '\n'));
}

void appendTraceEnd(TraceBuffer& out, std::int32_t frame, std::int32_t score)
{
    char* p = putText(out.reserveTail(4 + 2 * (kNumber + 1)), "end ");
    p = putNumber(putChar(putNumber(p, frame), ' '), score);
    out.commitTail(putChar(p, '\n'));
}

}  // namespace zekra::replay
