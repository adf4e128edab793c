// UTF-8 and UTF-16 each way, by a table: characters of every length, surrogate pairs, and what
// cannot be a character becoming U+FFFD one for one, never dropped and never passed on raw.
#include "tools/host_side/utf16_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The UTF-16 as bytes in either order, for the byte decoder.
std::string Bytes(std::u16string_view units, ByteOrder order) {
    // Only the two bytes inside a unit change places with the order; the units of a surrogate pair
    // keep theirs. U+20AC is 20 AC in big-endian and AC 20 in little-endian.
    std::string bytes;
    for (char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        // The braces make a string of these two characters; parentheses would mean a repeat count
        // and a character.
        bytes += order == ByteOrder::kBigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Shows the units as four hex digits each, so that a failed comparison prints something readable
// even for a lone surrogate.
std::string Hex(std::u16string_view units) {
    std::string text;
    // Room for four digits, a space and the closing NUL, which is 6 of the 8.
    char unit[8];
    for (char16_t c : units) {
        std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c));
        text += unit;
    }
    return text;
}

// One text in both encodings. Text with a NUL inside needs an explicit length, or it would end at
// the NUL.
struct Both {
    const char* name;
    std::u16string utf16;
    std::string utf8;
};

// Text that reads the same both ways.
const Both kValid[] = {
    {"empty", u"", ""},
    {"ASCII", u"CALLSIGN: K9TOR\r\n", "CALLSIGN: K9TOR\r\n"},
    {"two bytes", u"J\u00f6rg \u00e5", "J\xC3\xB6rg \xC3\xA5"},
    {"three bytes", u"\u20ac\u0800\uffff", "\xE2\x82\xAC\xE0\xA0\x80\xEF\xBF\xBF"},
    {"a pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
    {"the first and last pair", u"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
    {"a NUL", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
};

TEST(Utf16Text, ConvertsEveryLengthOfCharacterEachWay) {
    for (const Both& c : kValid) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
        EXPECT_EQ(Hex(Utf16FromUtf8(c.utf8)), Hex(c.utf16));
        EXPECT_EQ(Utf8FromUtf16Bytes(Bytes(c.utf16, ByteOrder::kLittleEndian), ByteOrder::kLittleEndian), c.utf8);
        EXPECT_EQ(Utf8FromUtf16Bytes(Bytes(c.utf16, ByteOrder::kBigEndian), ByteOrder::kBigEndian), c.utf8);
    }
}

TEST(Utf16Text, MakesEachUnpairedSurrogateOneReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    // Some literals are split because a hex escape takes in every hex digit after it: \xDE00
    // followed by B in one literal would be read as \xDE00B. In the last case the first high
    // surrogate has no partner and is replaced, while the second still pairs with the low one.
    const struct {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {"a high one at the end", u"A\xD83D", "A" + r},
        {"a high one before a letter",
         u"\xD83D"
         u"A",
         r + "A"},
        {"a low one alone",
         u"A\xDE00"
         u"B",
         "A" + r + "B"},
        {"a low one before a high one", u"\xDE00\xD83D", r + r},
        {"two high ones, then a low one", u"\xD83D\xD83D\xDE00", r + "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
        EXPECT_EQ(Utf8FromUtf16Bytes(Bytes(c.utf16, ByteOrder::kBigEndian), ByteOrder::kBigEndian), c.utf8);
    }
}

TEST(Utf16Text, LeavesOutAnOddLastByte) {
    // The length is given because the text holds NULs. Little-endian, 41 00 and 42 00 make "AB"
    // and the fifth byte, half a unit, is left out.
    EXPECT_EQ(Utf8FromUtf16Bytes(std::string("A\0B\0C", 5), ByteOrder::kLittleEndian), "AB");
    EXPECT_EQ(Utf8FromUtf16Bytes(std::string("\0A\0", 3), ByteOrder::kBigEndian), "A");
    // One byte is not even a single unit, so nothing comes out.
    EXPECT_EQ(Utf8FromUtf16Bytes("x", ByteOrder::kBigEndian), "");
}

TEST(Utf16Text, MakesEachBrokenUtf8SequenceOneReplacementCharacter) {
    const std::u16string r = u"\uFFFD";
    const struct {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"a continuation byte alone", "a\x80z", u"a" + r + u"z"},
        {"a continuation byte after a whole character", "\xC3\xA9\x80z", u"\u00E9" + r + u"z"},
        {"bytes that start nothing", "\xC0\xC1\xF5\xFF", r + r + r + r},
        {"cut short at the end", "a\xE2\x82", u"a" + r},
        {"cut short before a letter", "\xF0\x9F\x98z", r + u"z"},
        {"an overlong slash", "\xC0\xAF", r + r},
        {"an overlong three-byte form", "\xE0\x80\xAF", r + r + r},
        {"an encoded surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"a Latin-1 name", "J\xF6rg", u"J" + r + u"rg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(Utf16FromUtf8(c.utf8)), Hex(c.utf16));
    }
}

}  // namespace
