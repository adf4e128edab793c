/*
 * Trims, upper-cases and compares text byte by byte, independent of the locale.
 */
#include "tools/host_side/ascii_text.h"

#include <cstddef>

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsAsciiBlank(char c) { return c == ' ' || c == '\t'; }

// The result points into the caller's text and must not outlive it; blanks alone give an empty
// view.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsAsciiBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string AsciiUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = AsciiUpper(c);
    return result;
}

// Only `text` is folded, so a lower-case letter in `upper` never matches.
bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (AsciiUpper(text[i]) != upper[i]) return false;
    return true;
}
