#include "tools/check-logs/cpu_list.h"

namespace {

constexpr unsigned kMaskBits = 32;

// The number at the front of `text`, taken off it; false when there is none.
bool TakeNumber(std::string_view& text, unsigned& number) {
    std::size_t digits = 0;
    number = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        if (number > 100000) return false;  // no machine has that many CPUs
        number = number * 10 + static_cast<unsigned>(text[digits++] - '0');
    }
    text.remove_prefix(digits);
    return digits != 0;
}

}  // namespace

std::string CpuListText(std::uint32_t mask) {
    std::string text;
    for (unsigned cpu = 0; cpu < kMaskBits; ++cpu) {
        if ((mask >> cpu & 1) == 0) continue;
        unsigned last = cpu;
        while (last + 1 < kMaskBits && (mask >> (last + 1) & 1) != 0) ++last;
        if (!text.empty()) text += ',';
        text += std::to_string(cpu);
        if (last != cpu) text += '-' + std::to_string(last);
        cpu = last;
    }
    return text;
}

std::uint32_t CpuListMask(std::string_view list) {
    std::uint32_t mask = 0;
    while (!list.empty()) {
        unsigned first = 0, last = 0;
        if (!TakeNumber(list, first)) return 0;
        last = first;
        if (!list.empty() && list.front() == '-') {
            list.remove_prefix(1);
            if (!TakeNumber(list, last) || last < first) return 0;
        }
        for (unsigned cpu = first; cpu <= last && cpu < kMaskBits; ++cpu) mask |= std::uint32_t{1} << cpu;
        if (list.empty()) break;
        if (list.front() != ',') return 0;
        list.remove_prefix(1);
        if (list.empty()) return 0;  // a list does not end in a comma
    }
    return mask;
}
