#include "tools/host_side/contest_tag.h"

#include "tools/host_side/ascii_text.h"

bool IsThisContest(std::string_view contestValue) {
    constexpr std::string_view kFirst = "DRAVIK", kSecond = "TORVANE";
    const std::string_view value = TrimBlanks(contestValue);
    if (value.size() != kFirst.size() + 1 + kSecond.size()) return false;
    const char joint = value[kFirst.size()];
    return EqualsIgnoringAsciiCase(value.substr(0, kFirst.size()), kFirst) &&
           (joint == '-' || joint == ' ' || joint == '_') &&
           EqualsIgnoringAsciiCase(value.substr(kFirst.size() + 1), kSecond);
}
