#include "scores/shift_jis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace zekra {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("no iconv conversion from ") + from + " to " + to);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { ::iconv_close(cd_); }

    // Converts as much of `in` as it can into `out`; returns false at a
    // sequence it cannot convert (EILSEQ) or that is cut short (EINVAL),
    // with `in` left at that sequence.
    bool convert(std::string_view& in, std::string& out)
    {
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        bool ok = true;
        while (srcLeft > 0) {
            char chunk[64];
            char* dst = chunk;
            std::size_t dstLeft = sizeof chunk;
            const std::size_t r = ::iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(chunk, static_cast<std::size_t>(dst - chunk));
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
                ok = false;
                break;
            }
        }
        in.remove_prefix(in.size() - srcLeft);
        return ok;
    }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence that starts with `lead`, or 0 if it cannot
// start one.
std::size_t utf8Length(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The names' encoding as the C library calls it. Difference 67: the web
// edition's C library knows plain Shift_JIS, not CP932's additions.
#ifdef __EMSCRIPTEN__
constexpr const char* kNameEncoding = "SHIFT_JIS";
#else
constexpr const char* kNameEncoding = "CP932";
#endif

}  // namespace

std::string encodeName(std::string_view utf8)
{
    static Converter toCp932(kNameEncoding, "UTF-8");
    std::string out;
    // One character at a time: a long text stops as soon as 15 bytes are
    // there, and (Difference 7) an unencodable character is replaced by
    // exactly one "?".
    while (!utf8.empty() && out.size() < kNameBytes) {
        std::size_t length = utf8Length(static_cast<unsigned char>(utf8.front()));
        if (length == 0 || length > utf8.size() ||
            !std::all_of(utf8.begin() + 1, utf8.begin() + length, isContinuation)) {
            length = 1;  // a broken sequence: one "?" for its first byte
            out += '?';
        } else {
            std::string_view character = utf8.substr(0, length);
            std::string bytes;
            out += toCp932.convert(character, bytes) && character.empty() ? bytes : std::string("?");
        }
        utf8.remove_prefix(length);
    }
    out.resize(std::min(out.size(), kNameBytes));
    return out;
}

std::string decodeName(std::string_view cp932)
{
    static Converter fromCp932("UTF-8", kNameEncoding);
    std::string out;
    while (!cp932.empty()) {
        if (!fromCp932.convert(cp932, out)) {
            out += "\xEF\xBF\xBD";  // Difference 7: shown as U+FFFD, never refused
            cp932.remove_prefix(1);
        }
    }
    return out;
}

std::string_view nameBytes(const NameSlot& slot)
{
    // Difference 7: a damaged length byte above 15 shows 15 bytes.
    const std::size_t length = std::min<std::size_t>(slot[0], kNameBytes);
    return {reinterpret_cast<const char*>(slot.data() + 1), length};
}

void setNameBytes(NameSlot& slot, std::string_view cp932)
{
    const std::size_t length = std::min(cp932.size(), kNameBytes);
    slot[0] = static_cast<std::uint8_t>(length);
    std::copy_n(cp932.begin(), length, slot.begin() + 1);
}

}  // namespace zekra
