// The contest's constant description, handed to the host by GetContestInfo: its bands, the
// exchange columns it shows, and its name. Row order of the band table is the band index.
#pragma once

#include <cstdint>

struct BandEntry {
    std::int32_t lowEdge;     // 10 Hz units
    std::int32_t highEdge;    // 10 Hz units
    std::int32_t attributes;  // the host's meaning
    const char* name;
};

struct ColumnEntry {
    const char* title;        // NULL ends the table
    std::int32_t width;       // bytes of the field shown
    std::int32_t offset;      // into the exchange buffer; -1 is the QSO's call sign
    std::uint32_t attributes; // the host's meaning
};

#ifdef _WIN32
static_assert(sizeof(BandEntry) == 16 && sizeof(ColumnEntry) == 16, "16-byte rows cross to the host");
#endif

constexpr int kCallSignColumnOffset = -1;

extern const BandEntry bandTable[];
extern const ColumnEntry columnTable[];
extern const char contestDisplayName[];
