/*
 * Formats numbers for people to read, with the same comma between groups on every system.
 */
#include "tools/html/number_format.h"

#include <cstdio>

namespace html {

std::string GroupedNumber(long long value) {
    // Unsigned, so that the smallest long long has a magnitude too.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: in "1022451" before i = 1 (six
        // left) and i = 4 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

std::string Percent(double share, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%%", decimals, share * 100.0);
    return text;
}

}  // namespace html
