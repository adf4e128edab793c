#include "tests/html/sample_reports.h"

#include "tests/support/station_contest.h"
#include "tools/check-logs/station_page.h"

namespace sample {

std::vector<html::CallPage> StationPages() {
    CheckedContest contest;
    station_contest::Check(contest);
    const UbnReports reports(contest);
    std::vector<html::CallPage> pages;
    for (std::size_t index = 0; index < contest.entries.size(); ++index)
        if (contest.entries[index].TakesPart()) pages.push_back(StationPage(contest, reports, index));
    return pages;
}

}  // namespace sample
