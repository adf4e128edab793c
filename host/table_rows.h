// The rows of the two constant tables a contest module hands to the host through GetContestInfo:
// its bands (the row is the band index) and the exchange columns the host shows.
#pragma once

#include <cstdint>

struct BandEntry {
    std::int32_t lowEdge;     // 10 Hz units
    std::int32_t highEdge;    // 10 Hz units
    std::int32_t attributes;  // the host's meaning
    const char* name;
};

struct ColumnEntry {
    const char* title;         // NULL ends the table
    std::int32_t width;        // bytes of the field shown
    std::int32_t offset;       // into the exchange buffer; kCallSignColumnOffset is the QSO's call sign
    std::uint32_t attributes;  // the host's meaning
};

#ifdef _WIN32
static_assert(sizeof(BandEntry) == 16 && sizeof(ColumnEntry) == 16, "16-byte rows cross to the host");
#endif

// The offset that names the QSO's call sign instead of a field of the exchange, in the column
// table and in CheckEntry's fieldOffset.
constexpr std::int32_t kCallSignColumnOffset = -1;
