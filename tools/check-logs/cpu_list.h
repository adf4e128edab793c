// The CPUs a caller names in the form taskset and /proc use ("0-3,8,10-11"), as an affinity mask.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The mask of the CPUs `list` names, bit n for CPU n; CPUs past the mask's 32 bits are left out.
// 0 when the list is empty or not of that form.
std::uint32_t CpuListMask(std::string_view list);

// The mask's CPUs in that form, ranges where they run on: "0-2,5". "" for none.
std::string CpuListText(std::uint32_t mask);
