#include "tools/check-logs/results_pages.h"

#include "resources/version.h"

#include "tools/check-logs/report_file_stem.h"
#include "tools/host_side/category.h"

#include <algorithm>

// Counts the listed spellings that stand before the verdict's own: in a table of unlisted, listed,
// listed, the third gets 0 + 1 = 1. An unlisted verdict would get the index of the next listed
// one, so callers test Listed() first.
std::size_t UbnKindOf(Verdict verdict) {
    std::size_t index = 0;
    for (const VerdictSpelling& spelling : VerdictTable()) {
        if (spelling.verdict == verdict) break;
        index += Listed(spelling);
    }
    return index;
}

std::vector<html::UbnKind> UbnKinds() {
    std::vector<html::UbnKind> kinds;
    for (const VerdictSpelling& spelling : VerdictTable())
        if (Listed(spelling))
            kinds.push_back({spelling.name, spelling.heading, spelling.csvColumn, spelling.chartWord});
    return kinds;
}

std::vector<std::string> PublishedCategories() {
    std::vector<Category> categories;
    for (const OperatorCategory op : {OperatorCategory::kSingleOp, OperatorCategory::kMultiOp})
        for (int band = 0; band <= static_cast<int>(BandCategory::k10M); ++band)
            for (int power = 0; power <= static_cast<int>(PowerCategory::kQrp); ++power)
                categories.push_back({op, static_cast<BandCategory>(band), static_cast<PowerCategory>(power)});
    std::sort(categories.begin(), categories.end(), PublishedBefore);
    std::vector<std::string> texts;
    for (const Category& category : categories) texts.push_back(CategoryText(category));
    return texts;
}

html::ResultsPage ResultsPageFrame(const CheckedContest& contest) {
    html::ResultsPage page;
    page.contestName = contest.contestName;
    page.kinds = UbnKinds();
    page.categories = PublishedCategories();
    page.generator = "Written by check-logs " TORVANE_VERSION
                     ": every checked score is the contest module's, from the log replayed with its removed QSOs "
                     "and dupes not counted.";
    return page;
}

html::ResultEntry ResultEntryOf(const CheckedContest& contest, std::size_t index) {
    const ContestEntry& entry = contest.entries[index];
    const std::vector<QsoVerdict>& verdicts = contest.verdicts[index];
    const VerdictCounts counts = CountVerdicts(verdicts);
    html::ResultEntry result;
    html::CheckedLog& log = result.log;
    log.call = entry.call;
    log.claimedScore = entry.log.hasClaimedScore ? entry.log.claimedScore : 0;
    log.hasClaimedScore = entry.log.hasClaimedScore;
    log.qsos = static_cast<long>(entry.submitted.qsos.size());
    for (const VerdictSpelling& spelling : VerdictTable())
        if (Listed(spelling)) log.kindCounts.push_back(counts.Of(spelling.verdict));
    log.checkedQsos = counts.counted;
    log.checkedPoints = entry.checked.points;
    log.checkedMults = entry.checked.multipliers;
    log.checkedScore = entry.checked.score;
    log.category = CategoryText(entry.category.category);
    log.checkLog = entry.category.category.IsCheckLog();
    PlaceResultEntry(entry, result);
    result.pageHref = CallPageHref(entry.call);
    return result;
}

void PlaceResultEntry(const ContestEntry& entry, html::ResultEntry& result) {
    result.log.place = entry.places.overall;
    result.log.categoryPlace = entry.places.inCategory;
}

std::string CallPageHref(const std::string& call) { return "ubn/" + ReportFileStem(call) + ".html"; }

// "ubn/VE8-K9TOR-MM.html" gives "VE8-K9TOR-MM.html"; an href without a slash is returned whole.
std::string CallPageFileName(const html::ResultEntry& entry) {
    const std::string::size_type slash = entry.pageHref.rfind('/');
    return slash == std::string::npos ? entry.pageHref : entry.pageHref.substr(slash + 1);
}
