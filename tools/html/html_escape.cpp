/*
 * Copies text byte by byte and replaces just the characters that are special in the place it goes
 * to. UTF-8 passes through whole, because the bytes of a multi-byte character are 0x80 or above
 * and match none of the cases.
 */
#include "tools/html/html_escape.h"

namespace html {
namespace {
std::string Escape(std::string_view text, bool quotes) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += quotes ? "&quot;" : "\""; break;
            case '\'': escaped += quotes ? "&#39;" : "'"; break;
            default: escaped += c;
        }
    }
    return escaped;
}
}  // namespace

// Quotes stay as they are, so the result does not fit inside an attribute value.
std::string EscapeText(std::string_view text) { return Escape(text, false); }

std::string EscapeAttribute(std::string_view text) { return Escape(text, true); }

std::string EscapeScript(std::string_view script) {
    std::string escaped;
    escaped.reserve(script.size());
    for (std::size_t i = 0; i < script.size(); ++i) {
        escaped += script[i];
        // The backslash goes in after the "<" just copied, and the "/" follows on the next turn.
        if (script[i] == '<' && i + 1 < script.size() && script[i + 1] == '/') escaped += '\\';
    }
    return escaped;
}

std::string EscapeJsonForScript(std::string_view json) {
    std::string escaped;
    escaped.reserve(json.size());
    for (char c : json) {
        switch (c) {
            case '<': escaped += "\\u003c"; break;
            case '>': escaped += "\\u003e"; break;
            case '&': escaped += "\\u0026"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace html
