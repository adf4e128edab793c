// Numbers as a reader of a report takes them in: digits grouped by thousands, shares in percent.
#pragma once

#include <string>

namespace html {

// 1022451 -> "1,022,451"; -4500 -> "-4,500".
std::string GroupedNumber(long long value);

// 0.04213 with one decimal -> "4.2%".
std::string Percent(double share, int decimals);

}  // namespace html
