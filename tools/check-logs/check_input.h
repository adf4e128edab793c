// A log's QSO lines as the cross-check takes them: each line that reads, with its band from the
// module's band table and its date and time in minutes. A received name or number longer than the
// module's field is a bad line, as score-log reports it: the host could not hand it over.
#pragma once

#include "tools/check-logs/contest_entry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The band index of a frequency in kHz (-1 for a band code such as 50): the row of the module's
// band table, or the one index that every frequency on no contest band shares.
using BandOfFrequency = std::function<int(long kilohertz)>;

// Characters the module's received NAME and ID/SPC fields hold, their NUL not counted.
struct ExchangeCapacity {
    std::size_t name = 0, number = 0;
};

// Takes entry.log's QSO lines into entry.submitted.qsos and its problems into entry.badLines,
// leaving the log with neither; entry.qsoLinesRead and entry.firstSentCall keep what else is asked
// of them.
void TakeQsoLines(ContestEntry& entry, const BandOfFrequency& bandOf, const ExchangeCapacity& capacity);

// Marks the lines of a single-band entry that are on another band (other_band.h), by its category
// as admission read it. `bandNames` is the module's band table.
void MarkOtherBandLines(ContestEntry& entry, const std::vector<std::string>& bandNames);
