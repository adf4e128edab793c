#include "tools/host_side/other_band.h"

#include <algorithm>

std::vector<bool> OtherBandLines(BandCategory entryBand, const std::vector<std::string>& bandNames,
                                 const std::vector<int>& lineBands) {
    std::vector<bool> other(lineBands.size(), false);
    if (entryBand == BandCategory::kAll) return other;
    // A band the table does not hold leaves every line on another band.
    const auto row = std::find(bandNames.begin(), bandNames.end(), CategoryName(entryBand));
    const bool held = row != bandNames.end();
    const int entryIndex = static_cast<int>(row - bandNames.begin());
    for (std::size_t i = 0; i < lineBands.size(); ++i) other[i] = !held || lineBands[i] != entryIndex;
    return other;
}
