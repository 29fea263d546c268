/*
 * Checks the path of a name from typing to display. encodeName turns UTF-8 into at most fifteen
 * CP932 bytes, setNameBytes puts them in a slot behind a length byte, nameBytes takes them out
 * again and decodeName makes UTF-8 of them. The cut at fifteen counts bytes, not characters, so a
 * stored name may end in half a character, and decodeName has to accept that and any other bytes.
 */
#include "scores/shift_jis.h"

#include <gtest/gtest.h>

namespace zekra {
namespace {

struct EncodeCase {
    const char* what;
    std::string typed;  // UTF-8
    std::string stored;  // CP932 bytes
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EncodeCase; otherwise a failure would print the object's raw bytes.
void PrintTo(const EncodeCase& c, std::ostream* os)
{
    *os << c.what;
}

class EncodeName : public ::testing::TestWithParam<EncodeCase> {};

// Eight double-byte characters make 16 bytes, so the cut leaves the lone lead byte 82 at the end.
// Question marks count per character for valid UTF-8 but per byte for broken input: a four-byte
// emoji gives one, while FF E3 81 gives three.
TEST_P(EncodeName, StoresAtMostFifteenCp932Bytes)
{
    const EncodeCase& c = GetParam();
    const std::string stored = encodeName(c.typed);
    EXPECT_EQ(stored, c.stored) << c.what;
    EXPECT_LE(stored.size(), kNameBytes);
}

// Expected bytes from the code page 932 table: あ 82A0, い 82A2, う 82A4,
// え 82A6, お 82A8, か 82A9, き 82AB, く 82AD; ① 8740 (a Windows
// addition); half-width ｱ B1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeName,
    ::testing::Values(
        EncodeCase{"empty", "", ""},
        EncodeCase{"20 ASCII characters keep their first 15", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},
        EncodeCase{"8 double-byte characters end in half a character", "あいうえおかきく",
                   "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82"},
        EncodeCase{"backslash and tilde stay 5C and 7E", "a\\b~", "a\x5C" "b\x7E"},
        EncodeCase{"Windows additions are encoded", "①", "\x87\x40"},
        EncodeCase{"half-width katakana is one byte", "ｱｲ", "\xB1\xB2"},
        EncodeCase{"an emoji becomes one question mark", "a😀b", "a?b"},
        EncodeCase{"a character outside CP932 becomes a question mark", "x€y", "x?y"},
        EncodeCase{"broken UTF-8 becomes question marks", "a\xFF\xE3\x81z", "a???z"},
        EncodeCase{"control characters are bytes like any other", "\t\x01" "A", "\t\x01" "A"},
        EncodeCase{"1000 characters", std::string(1000, 'x'), std::string(15, 'x')},
        EncodeCase{"1000 emoji", [] {
                       std::string s;
                       // The 4000 bytes typed become 1000 question marks, of which fifteen are
                       // kept.
                       for (int i = 0; i < 1000; ++i) s += "😀";
                       return s;
                   }(),
                   std::string(15, '?')}),
    [](const auto& test) { return "case" + std::to_string(test.index); });

TEST(DecodeName, ShowsValidTextAndReplacesWhatDoesNotDecode)
{
    // U+FFFD in UTF-8, three bytes long.
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(decodeName("\x82\xA0\x82\xA2"), "あい");
    EXPECT_EQ(decodeName("a\x5C~"), "a\\~");
    EXPECT_EQ(decodeName("\xB1"), "ｱ");
    EXPECT_EQ(decodeName("AB\x82"), "AB" + replacement);          // cut in half at the end
    // Only the lead byte is replaced; the space after it is not swallowed as its trail byte.
    EXPECT_EQ(decodeName("\x82 A"), replacement + " A");           // lead byte with a bad trail
    // The explicit length keeps the zero byte, at which a plain literal would end.
    EXPECT_EQ(decodeName(std::string("\0x", 2)), std::string("\0x", 2));
}

TEST(DecodeName, AnyPairOfBytesDecodesWithoutFailing)
{
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            // Braces make a string of these two characters; parentheses would mean a count and a
            // fill character.
            const std::string bytes{static_cast<char>(first), static_cast<char>(second)};
            const std::string text = decodeName(bytes);
            ASSERT_FALSE(text.empty()) << first << " " << second;
            ASSERT_LE(text.size(), 2u * 3u);  // at most two replacement characters
        }
    }
}

TEST(NameSlot, LengthByteAboveFifteenShowsFifteenBytes)
{
    NameSlot slot{};
    // A damaged length must not read past the slot: 200 is taken as 15, giving slot bytes 1 to 15,
    // a to o.
    slot[0] = 200;
    for (std::size_t i = 1; i < slot.size(); ++i) {
        slot[i] = static_cast<std::uint8_t>('a' + i - 1);
    }
    EXPECT_EQ(nameBytes(slot), "abcdefghijklmno");
    slot[0] = 3;
    EXPECT_EQ(nameBytes(slot), "abc");
}

TEST(NameSlot, SettingANameLeavesTheBytesAfterIt)
{
    NameSlot slot{};
    // The filler makes an unwanted write visible: after "xy", bytes 3 to 15 must still be AA.
    slot.fill(0xAA);
    setNameBytes(slot, "xy");
    EXPECT_EQ(slot[0], 2);
    EXPECT_EQ(slot[1], 'x');
    EXPECT_EQ(slot[2], 'y');
    for (std::size_t i = 3; i < slot.size(); ++i) {
        EXPECT_EQ(slot[i], 0xAA) << i;
    }
    // Forty characters are cut to fifteen, which fills the slot exactly.
    setNameBytes(slot, std::string(40, 'z'));
    EXPECT_EQ(slot[0], 15);
    EXPECT_EQ(nameBytes(slot), std::string(15, 'z'));
}

}  // namespace
}  // namespace zekra
