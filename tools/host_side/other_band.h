// A single-band entry's QSO lines on any other band are removed as other band (O), those on no
// contest band with them. The mark comes before the dupe rule: a call worked again on another band
// is O, never a dupe, and a line that is O is checked for nothing else. An ALL entry has none.
#pragma once

#include "tools/host_side/category.h"

#include <string>
#include <vector>

// One flag per line, in order: true for a line not on the entry's band. `lineBands` holds each
// line's index in the band table `bandNames` (the module's: "160M", "80M", ...); any other index
// is a frequency on no contest band.
std::vector<bool> OtherBandLines(BandCategory entryBand, const std::vector<std::string>& bandNames,
                                 const std::vector<int>& lineBands);
