#include "tests/html/sample_reports.h"

#include "tools/check-logs/places.h"
#include "tools/check-logs/report_file_stem.h"
#include "tools/check-logs/results_pages.h"
#include "tools/host_side/category.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace sample {
namespace {
const char* const kBands[] = {"160M", "80M", "40M", "20M", "15M", "10M"};
const int kBandKilohertz[] = {1830, 3550, 7040, 14050, 21050, 28050};
constexpr std::size_t kContestBands = 6;
constexpr std::size_t kOutOfBand = kContestBands;  // the row after the bands
constexpr int kHeaderLines = 15;                   // the Cabrillo header before the first QSO line
// The checked logs' categories, in turn: a few of each list, check logs among them.
const Category kSampleCategories[] = {
    {OperatorCategory::kSingleOp, BandCategory::kAll, PowerCategory::kHigh},
    {OperatorCategory::kSingleOp, BandCategory::kAll, PowerCategory::kLow},
    {OperatorCategory::kSingleOp, BandCategory::k20M, PowerCategory::kLow},
    {OperatorCategory::kMultiOp, BandCategory::kAll, PowerCategory::kHigh},
    {OperatorCategory::kSingleOp, BandCategory::k40M, PowerCategory::kQrp},
    {OperatorCategory::kSingleOp, BandCategory::kAll, PowerCategory::kHigh},
    {OperatorCategory::kCheckLog, BandCategory::kAll, PowerCategory::kHigh},
    {OperatorCategory::kSingleOp, BandCategory::k80M, PowerCategory::kHigh},
};
constexpr std::size_t kTiedWithFirst = 5;  // the first log's category, as kSampleCategories has it
// CheckedLogs picks from these with a literal 20, the length of the list, so a shorter list would
// make it read past the end.
const char* const kNames[] = {"JIM",  "JOE",  "ED",    "JACK", "NED",  "RAY", "PETE", "RANDY", "AL",   "TONY",
                              "KATE", "PAUL", "ERNIE", "WES",  "BILL", "KEN", "BEA",  "ZOE",   "NORA", "ANN"};

// The engine's numbers are the same with every standard library; its distributions' are not.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    // The remainder gives 0 to count - 1. A count of 0 would divide by zero, so callers need
    // something to choose from.
    int Below(int count) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(count)); }
    bool OneIn(int count) { return Below(count) == 0; }
    double Unit() { return engine_() / 4294967296.0; }

private:
    std::mt19937 engine_;
};

std::string MadeUpCall(Random& random) {
    static const char* const kPrefixes[] = {"K",  "W",  "N",  "AA", "AB", "AD", "KA", "KB", "KC", "KD",
                                            "KE", "KF", "WA", "WB", "VE", "VA", "NA", "KI", "KO"};
    std::string call = kPrefixes[random.Below(sizeof kPrefixes / sizeof kPrefixes[0])];
    call += static_cast<char>('0' + random.Below(10));
    const int letters = 1 + random.Below(3);
    for (int i = 0; i < letters; ++i) call += static_cast<char>('A' + random.Below(26));
    return call;
}

// The set turns away repeats while the vector keeps the order of drawing. The loop ends only when
// count different calls have turned up, so count must stay below the number MadeUpCall can form.
std::vector<std::string> CallPool(Random& random, std::size_t count) {
    std::set<std::string> seen;
    std::vector<std::string> calls;
    while (calls.size() < count) {
        std::string call = MadeUpCall(random);
        if (seen.insert(call).second) calls.push_back(call);
    }
    return calls;
}

// QSOs a minute at an hour of the UTC day: busy in the evening, slow in the small hours.
double RateAt(int utcHour) {
    static const double kPerMinute[24] = {1.1, 1.0, 0.9, 0.7, 0.5, 0.4, 0.3, 0.3, 0.3, 0.4, 0.6, 0.8,
                                          1.0, 1.4, 1.5, 1.3, 1.1, 1.0, 1.0, 1.1, 1.3, 1.4, 1.3, 1.2};
    return kPerMinute[utcHour % 24];
}

// A band at an hour of the UTC day: high bands by day, low bands by night.
std::size_t BandAt(Random& random, int utcHour) {
    static const int kDay[] = {1, 3, 14, 30, 30, 22}, kNight[] = {22, 34, 30, 12, 2, 0};
    const int* weights = (utcHour >= 13 && utcHour <= 23) ? kDay : kNight;
    // Each row of weights adds up to 100. By day a pick of 20 becomes 19, then 16, then 2 as the
    // weights come off; 2 is below 30, so the band is 20M.
    int pick = random.Below(100);
    for (std::size_t band = 0; band < kContestBands; ++band) {
        if (pick < weights[band]) return band;
        pick -= weights[band];
    }
    return kContestBands - 1;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

struct LogShape {
    std::uint32_t seed;
    int startMinuteOfDay, minutes;
    int restFrom, restTo;  // the operator's break, in minutes of the contest; equal for none
    // Size of the pool of calls; it must be at least 1, because the pool is indexed from the first
    // QSO on.
    std::size_t callCount;
};

html::ScoreLogPage MakeLog(const LogShape& shape) {
    Random random(shape.seed);
    const std::vector<std::string> calls = CallPool(random, shape.callCount);
    html::ScoreLogPage page;
    page.contestName = "Dravik Torvane";
    page.station = "K9TOR";
    page.operatorName = "Pat Vollmer";
    page.category = "SINGLE-OP ALL LOW";
    page.contestStart =
        "2026-12-16 " + TwoDigits(shape.startMinuteOfDay / 60) + ":" + TwoDigits(shape.startMinuteOfDay % 60) + " UTC";
    page.startMinuteOfDay = shape.startMinuteOfDay;
    page.contestMinutes = shape.minutes;
    page.generator = "Sample page written by html_sample_pages; every call sign in it is made up.";
    for (std::size_t band = 0; band < kContestBands; ++band) page.bands.push_back({kBands[band], 0, 0, 0, true});
    page.bands.push_back({"out-of-band", 0, 0, 0, false});

    std::map<std::pair<std::string, std::size_t>, int> worked;  // call and band: the line first worked
    std::map<std::string, std::pair<std::string, std::string>> exchangeOf;
    std::vector<std::string> recent;
    long points = 0, multipliers = 0;
    std::set<std::string> multiplierCalls;
    int line = kHeaderLines;
    for (int minute = 0; minute < shape.minutes; ++minute) {
        if (minute >= shape.restFrom && minute < shape.restTo) continue;
        const int utcHour = (shape.startMinuteOfDay + minute) / 60 % 24;
        // A QSO a minute with the hour's chance, a second one now and then.
        int qsosThisMinute = random.Unit() < RateAt(utcHour) * 0.8 ? 1 : 0;
        if (qsosThisMinute && random.Unit() < RateAt(utcHour) * 0.25) ++qsosThisMinute;
        for (int n = 0; n < qsosThisMinute; ++n) {
            ++line;
            std::size_t band = BandAt(random, utcHour);
            if (random.OneIn(250)) band = kOutOfBand;
            // Now and then a station worked a little earlier calls again: a dupe.
            const bool again = !recent.empty() && random.OneIn(25);
            std::string call = recent.empty()
                                   ? calls[0]
                                   : recent[static_cast<std::size_t>(random.Below(static_cast<int>(recent.size())))];
            // Otherwise a call not yet worked on the band, as the operator's logger would warn.
            for (int pick = 0; !again && pick < 10; ++pick) {
                call = calls[static_cast<std::size_t>(random.Below(static_cast<int>(calls.size())))];
                if (worked.count({call, band}) == 0) break;
            }
            const auto [first, isNew] = worked.try_emplace({call, band}, line);
            if (!isNew) {
                page.dupes.push_back({line, call, page.bands[band].band, first->second});
                ++page.bands[band].qsos;
                ++page.bands[band].dupes;
                continue;
            }
            recent.push_back(call);
            if (recent.size() > 30) recent.erase(recent.begin());

            const std::string name = kNames[random.Below(sizeof kNames / sizeof kNames[0])];
            const std::string number = std::to_string(100 + random.Below(9900));
            auto known = exchangeOf.find(call);
            if (known == exchangeOf.end()) {
                exchangeOf[call] = {name, number};
            } else if (random.OneIn(40)) {
                page.fillInDifferences.push_back(
                    {line, call, name, known->second.second, known->second.first, known->second.second});
            }

            html::BandRow& row = page.bands[band];
            ++row.qsos;
            if (band != kOutOfBand) {
                ++row.points;
                ++points;
            } else {
                page.warnings.push_back({line, std::to_string(kBandKilohertz[2] + 310) +
                                                   " kHz is on no band of the contest: the QSO scores no point"});
            }
            if (multiplierCalls.insert(call).second) {
                ++row.multipliers;
                ++multipliers;
            }
            page.qsos.push_back({minute, band, static_cast<long long>(points) * multipliers, multipliers});
        }
    }
    page.score = static_cast<long long>(points) * multipliers;
    return page;
}
}  // namespace

html::ScoreLogPage FullLog() {
    // Starts at 13:00 UTC and runs 24 hours, with a break from 17:00 to 20:30 into the contest,
    // which is 06:00 to 09:30 UTC, and a pool of 900 calls.
    html::ScoreLogPage page = MakeLog({20261216, 13 * 60, 24 * 60, 17 * 60, 20 * 60 + 30, 900});
    page.logPath = "examples/k9tor.log";
    page.hasClaimedScore = true;
    page.claimedScore = page.score;
    page.claimAgrees = true;
    page.warnings.insert(page.warnings.begin(), {3, "CATEGORY-STATION is not a Cabrillo 3.0 tag; it is ignored"});
    page.warnings.push_back({1402, "the name <JOSÉ> is longer than the field & was cut to 10 characters"});
    return page;
}

html::ScoreLogPage ShortLogWithWrongClaim() {
    html::ScoreLogPage page = MakeLog({7, 13 * 60, 6 * 60, 0, 0, 120});
    page.station = "VE3QRP/P";
    page.operatorName = "";
    page.category = "SINGLE-OP ALL QRP";
    page.logPath = "logs/ve3qrp-p.log";
    // A log with nothing to list: its dupes go from the band rows too, so that the rows and the
    // empty lists tell the same story.
    for (html::BandRow& row : page.bands) {
        row.qsos -= row.dupes;
        row.dupes = 0;
    }
    page.dupes.clear();
    page.warnings.clear();
    page.fillInDifferences.clear();
    page.hasClaimedScore = true;
    page.claimedScore = page.score + 1234;
    page.claimAgrees = false;
    return page;
}

html::ResultsPage CheckedLogs() {
    Random random(4099);
    html::ResultsPage page;
    page.contestName = "Dravik Torvane";
    page.kinds = UbnKinds();
    page.categories = PublishedCategories();
    page.generator = "Sample page written by html_sample_pages; every call sign in it is made up.";
    std::vector<std::string> calls = CallPool(random, 23);
    calls.push_back("VE3QRP/P");
    std::vector<Category> categories;
    for (std::size_t logIndex = 0; logIndex < calls.size(); ++logIndex) {
        const std::string& call = calls[logIndex];
        const Category category =
            kSampleCategories[logIndex % (sizeof kSampleCategories / sizeof kSampleCategories[0])];
        categories.push_back(category);
        // Only a single-band entry has other-band lines.
        const bool singleBand = category.band != BandCategory::kAll;
        html::ResultEntry entry;
        html::CheckedLog& log = entry.log;
        log.call = call;
        log.category = CategoryText(category);
        log.checkLog = category.IsCheckLog();
        // From a few dozen QSOs to a couple of thousand, so scores span several orders of size.
        log.qsos = static_cast<long>(40 * std::pow(50.0, random.Unit()));
        auto share = [&](double mean) { return static_cast<long>(log.qsos * mean * (0.3 + 1.4 * random.Unit())); };
        // By the kinds' order: dupes, not in log, busted call, busted exchange, unique, other band.
        log.kindCounts = {share(0.012), share(0.015), share(0.011),
                          share(0.008), share(0.007), singleBand ? share(0.02) : 0};
        const long unique = log.kindCounts[UbnKindOf(Verdict::kUnique)];
        long flagged = 0;
        for (const long count : log.kindCounts) flagged += count;
        log.checkedQsos = log.qsos - flagged + unique;
        log.checkedPoints = log.checkedQsos - log.checkedQsos / 300;
        log.checkedMults = static_cast<long>(log.checkedQsos * (0.38 + 0.12 * random.Unit()));
        log.checkedScore = static_cast<long long>(log.checkedPoints) * log.checkedMults;
        const long claimedMults = log.checkedMults + share(0.01);
        log.claimedScore = static_cast<long long>(log.qsos - log.kindCounts[UbnKindOf(Verdict::kDupe)]) * claimedMults;
        log.hasClaimedScore = !log.checkLog;  // a check log seldom claims a score
        if (!log.hasClaimedScore) log.claimedScore = 0;
        if (logIndex == kTiedWithFirst) {  // two logs of one category with one score, to show a shared place
            const html::CheckedLog& first = page.entries.front().log;
            log.checkedPoints = first.checkedPoints;
            log.checkedMults = first.checkedMults;
            log.checkedScore = first.checkedScore;
            log.claimedScore = first.claimedScore;
        }
        entry.pageHref = "ubn/" + ReportFileStem(call) + ".html";

        page.entries.push_back(std::move(entry));
    }
    std::vector<PlacedEntry> placed;
    for (std::size_t i = 0; i < page.entries.size(); ++i)
        placed.push_back({page.entries[i].log.checkedScore, categories[i]});
    const std::vector<Places> places = PlacesOf(placed);
    for (std::size_t i = 0; i < page.entries.size(); ++i) {
        page.entries[i].log.place = places[i].overall;
        page.entries[i].log.categoryPlace = places[i].inCategory;
    }
    return page;
}

}  // namespace sample
