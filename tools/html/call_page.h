// A station's own page of the log check, beside its text report under ubn/: its call, a link back
// to the results, its figures, its notes, then its sections (its lines by band, the QSOs removed
// or flagged, ...), each a heading over a table whose columns say what they hold. What the
// sections hold is the caller's: the page only lays them out.
#pragma once

#include "tools/html/facts.h"
#include "tools/html/table.h"

#include <string>
#include <vector>

namespace html {

struct CallPageSection {
    std::string heading;
    long long count = -1;  // after the heading when not negative: the rows the section counts
    std::string lead;      // a line under the heading; empty for none
    Table table;
};

struct CallPage {
    std::string call, contestName;
    std::string pageHref;                          // where it is written, relative to the results page
    std::string resultsFileName = "results.html";  // linked back to, relative to that place
    std::vector<Fact> facts;
    std::vector<std::string> notes;  // what the station should know first: a log cut off, a clock off
    std::vector<CallPageSection> sections;
    std::string generator;  // a footer line: what wrote the page
};

std::string CallPageHtml(const CallPage& page);

}  // namespace html
