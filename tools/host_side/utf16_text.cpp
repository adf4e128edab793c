/*
 * Converts between UTF-8 and UTF-16 one character at a time. Both UTF-16 readers hand the same
 * decoder a callable that yields the i-th unit, so surrogates are paired in one place whatever the
 * storage. The UTF-8 reader takes the expected length and the range of the second byte from the
 * lead byte, and collects the bits as it goes.
 */
#include "tools/host_side/utf16_text.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes `count` units, `unit(i)` giving the i-th: a surrogate pair is one character, a
// surrogate on its own is U+FFFD.
template <typename UnitAt>
std::string DecodeUtf16(std::size_t count, UnitAt unit) {
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t first = unit(i);
        if (IsHighSurrogate(first) && i + 1 < count && IsLowSurrogate(unit(i + 1))) {
            // The units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of
            // i skips the low half, which is used up here.
            AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, IsHighSurrogate(first) || IsLowSurrogate(first) ? kReplacement : first);
        }
    }
    return out;
}

// The range the second byte of a sequence with this lead byte must lie in: it rules out overlong
// forms, surrogates and anything past U+10FFFF at once.
struct Lead {
    int length;  // 0: no lead byte
    unsigned char low, high;
};

Lead LeadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    // 0xED also lies in the range 0xE1 to 0xEF, so its narrower test must come first, or encoded
    // surrogates would pass.
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The way back for U+1F600: less 0x10000 it is 0xF600, whose upper bits 0x3D give D83D and
        // whose lower ten bits 0x200 give DE00.
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

}  // namespace

std::string Utf8FromUtf16(std::u16string_view units) {
    return DecodeUtf16(units.size(), [units](std::size_t i) { return static_cast<char32_t>(units[i]); });
}

std::string Utf8FromUtf16Bytes(std::string_view bytes, ByteOrder order) {
    // Where the more significant byte stands within a pair; 1 - high is the place of the other.
    const std::size_t high = order == ByteOrder::kBigEndian ? 0 : 1;
    return DecodeUtf16(bytes.size() / 2, [bytes, high](std::size_t i) {
        const auto byte = [bytes](std::size_t at) {
            return static_cast<char32_t>(static_cast<unsigned char>(bytes[at]));
        };
        return byte(2 * i + high) << 8 | byte(2 * i + 1 - high);
    });
}

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += static_cast<char16_t>(byte);
            ++i;
            continue;
        }
        // A sequence cut short or broken is one U+FFFD, and reading goes on at the byte that broke it.
        const Lead lead = LeadOf(byte);
        // Keeps the lead byte's own bits: for length 3 the mask is 0x0F, so E2 gives 2, and E2 82
        // AC grows to 0x20AC in the loop.
        char32_t c = byte & (0x7F >> lead.length);
        std::size_t taken = 1;
        for (; lead.length != 0 && taken < static_cast<std::size_t>(lead.length) && i + taken < text.size(); ++taken) {
            const auto next = static_cast<unsigned char>(text[i + taken]);
            const unsigned char low = taken == 1 ? lead.low : 0x80, high = taken == 1 ? lead.high : 0xBF;
            if (next < low || next > high) break;
            c = c << 6 | (next & 0x3F);
        }
        // For E2 82 41 the loop stops with two bytes taken: one U+FFFD goes out and 41 is read
        // next as "A". Since taken starts at 1, a byte that leads nothing still moves i on.
        AppendUtf16(out, lead.length != 0 && taken == static_cast<std::size_t>(lead.length) ? c : kReplacement);
        i += taken;
    }
    return out;
}
