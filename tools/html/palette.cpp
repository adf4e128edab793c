#include "tools/html/palette.h"

namespace html {

std::string SeriesColour(std::size_t index) {
    // Okabe and Ito's palette without its yellow, unreadable on white, and its black, which reads
    // as an axis.
    static const char* const kColours[] = {"#0072b2", "#e69f00", "#009e73", "#d55e00", "#56b4e9", "#cc79a7"};
    constexpr std::size_t count = sizeof kColours / sizeof kColours[0];
    return kColours[index % count];
}

}  // namespace html
