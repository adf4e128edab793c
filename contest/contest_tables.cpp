#include "contest/contest_tables.h"

#include "resources/strings.h"

// Six bands, 160 to 10 metres, then the terminator row.
const BandEntry bandTable[] = {
    {180000, 200000, 8, "160M"},  {350000, 400000, 8, "80M"},   {700000, 730000, 8, "40M"},
    {1400000, 1435000, 8, "20M"}, {2100000, 2145000, 8, "15M"}, {2800000, 2970000, 8, "10M"},
    {-1, -1, -1, nullptr},
};

// The columns match the default exchange layout; they stay constant whatever layout a log stores.
const ColumnEntry columnTable[] = {
    {"CALL", 14, kCallSignColumnOffset, 0x2025},
    {"NAME", 15, 14, 0x3814},
    {"ID/SPC", 7, 29, 0x3814},
    {"M", 3, 11, 0x80},
    {nullptr, 0, 0, 0},
};

const char contestDisplayName[] = TEXT_CONTEST_NAME;
