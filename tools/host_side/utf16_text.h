// Text between UTF-8, which every program works in, and UTF-16: a log saved by an editor in its
// "Unicode" encoding, and the wide file names of Windows. Whatever cannot be a character (an
// unpaired surrogate, a byte that starts no UTF-8 sequence, a sequence cut short, an overlong
// one) becomes U+FFFD, so that what a stranger sent is shown, never thrown back.
#pragma once

#include <string>
#include <string_view>

enum class ByteOrder { kLittleEndian, kBigEndian };

// The UTF-8 of UTF-16 code units.
std::string Utf8FromUtf16(std::u16string_view units);

// The UTF-8 of UTF-16 held as bytes in `order`, two to a unit; an odd last byte is no unit and is
// left out (the caller says so if it matters).
std::string Utf8FromUtf16Bytes(std::string_view bytes, ByteOrder order);

// The UTF-16 of UTF-8 text.
std::u16string Utf16FromUtf8(std::string_view text);
