#pragma once
// Player names in Shift-JIS as Windows writes it (code page 932), through
// iconv's "CP932": unlike "SHIFT_JIS" it keeps bytes 5C and 7E as the
// backslash and the tilde.

#include <cstddef>
#include <string>
#include <string_view>

#include "scores/score_file.h"

namespace zekra {

inline constexpr std::size_t kNameBytes = 15;

// The typed text (UTF-8) in CP932, cut to its first 15 bytes even in the
// middle of a double-byte character. A character CP932 has no code for,
// and a broken UTF-8 sequence, become "?".
std::string encodeName(std::string_view utf8);

// CP932 bytes as UTF-8 for showing; a byte that does not decode (a cut or
// invalid character) shows as U+FFFD. Never fails.
std::string decodeName(std::string_view cp932);

// The name's text bytes: the length byte says how many, at most 15.
std::string_view nameBytes(const NameSlot& slot);

// Stores at most 15 bytes of text and their length; the slot's later
// bytes keep what they held.
void setNameBytes(NameSlot& slot, std::string_view cp932);

}  // namespace zekra
