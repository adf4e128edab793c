/*
 * Compares the trimmed value with the tag position by position, so a doubled blank or a left-out
 * hyphen already fails on length.
 */
#include "tools/host_side/contest_tag.h"

#include "tools/host_side/ascii_text.h"

bool NamesContest(std::string_view contestValue, std::string_view tag) {
    const std::string_view value = TrimBlanks(contestValue);
    if (value.size() != tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        const char c = value[i];
        if (tag[i] == '-' ? c != '-' && c != ' ' && c != '_' : AsciiUpper(c) != AsciiUpper(tag[i])) return false;
    }
    return true;
}
