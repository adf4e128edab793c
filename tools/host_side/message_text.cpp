/*
 * Turns file names and field values into text for messages. QuotedFileName returns a plain name
 * untouched; otherwise it walks the name, copying each multi-byte character that Utf8Length
 * accepts and handing other bytes one at a time to AppendEscaped. ShortField limits a value by its
 * bytes, and ReceivedTooLong puts the shortened value into its message.
 */
#include "tools/host_side/message_text.h"

#include <cstdio>

namespace {

bool IsPlainByte(unsigned char c) { return c > ' ' && c < 0x7F && c != '"'; }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 character of two to four bytes at `at`, or 0: no overlong form,
// no surrogate, nothing past U+10FFFF, and no C1 control character (U+0080 to U+009F).
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    // ASCII, stray continuation bytes, 0xC0, 0xC1 and 0xF5 upwards get 0 here. QuotedFileName then
    // handles that single byte and tries again at the next one.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(byte(i))) return 0;
    // The loop above accepts any continuation byte, but some leads allow a narrower range: ED A0
    // 80 passes the loop, yet it would decode to the surrogate U+D800.
    const unsigned char second = byte(1);
    if (lead == 0xC2 && second < 0xA0) return 0;  // C1 controls
    if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
    if (lead == 0xED && second > 0x9F) return 0;  // surrogates
    if (lead == 0xF0 && second < 0x90) return 0;  // overlong
    if (lead == 0xF4 && second > 0x8F) return 0;  // past U+10FFFF
    return length;
}

void AppendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\n': out += "\\n"; return;
        case '\t': out += "\\t"; return;
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
    }
    if (c >= ' ' && c < 0x7F) {
        out += static_cast<char>(c);
        return;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
}

}  // namespace

std::string QuotedFileName(std::string_view name) {
    bool plain = !name.empty();
    // A backslash counts as plain, so a name that needs no quotes keeps it single; inside quotes
    // it is doubled. An empty name is not plain and comes out as two double quotes.
    for (const char c : name) plain = plain && IsPlainByte(static_cast<unsigned char>(c));
    if (plain) return std::string(name);
    std::string quoted = "\"";
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t letter = Utf8Length(name, at);
        if (letter > 0) {
            quoted.append(name.substr(at, letter));
            at += letter;
        } else {
            AppendEscaped(quoted, static_cast<unsigned char>(name[at++]));
        }
    }
    return quoted + "\"";
}

std::string ShortField(std::string_view value) {
    if (value.size() <= kShortFieldLength) return std::string(value);
    // The size check above guarantees that value[80], the first byte left out, exists. If a
    // two-byte letter fills bytes 79 and 80, value[80] is a continuation byte, so the cut moves
    // back to 79 and drops the whole letter.
    std::size_t cut = kShortFieldLength;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(value[cut]))) --cut;
    return std::string(value.substr(0, cut)) + "...";
}

std::string ReceivedTooLong(std::string_view field, std::string_view value, std::size_t capacity) {
    return "bad QSO line: received " + std::string(field) + " '" + ShortField(value) + "' is longer than " +
           std::to_string(capacity) + " characters";
}
