// What a log's replay through the module recorded, QSO by QSO: the counts per band bucket, the
// running totals, the dupes, the QSOs off the entry's band, the fill-in differences and what the
// module could not count. Plain data, so that the reports built from it carry no COM.
#pragma once

#include "tools/host_side/cabrillo_reader.h"

#include <cstddef>
#include <string>
#include <vector>

// The module knows a call by its first 10 characters: the multiplier key it keeps.
constexpr std::size_t kCallKeyLength = 10;

struct FillInDifference {
    int line = 0;
    std::string call, loggedName, loggedNumber, filledName, filledNumber;
};

struct DupeQso {
    int line = 0, firstLine = 0;  // the dupe, and the QSO it repeats
    std::string call;
    std::size_t bucket = 0;
};

// A single-band entry's QSO on another band (or on no contest band): in the log, counted nowhere.
struct OtherBandQso {
    int line = 0;
    std::string call;
    std::size_t bucket = 0;
};

// Two calls that differ but share their first kCallKeyLength characters: one multiplier.
struct SharedCallKey {
    int line = 0, earlierLine = 0;  // the first QSO of each call
    std::string call, earlierCall;
};

// New calls that found the module's multiplier table full and got no multiplier.
struct FullTable {
    int firstLine = 0;  // 0: the table never ran full
    std::string firstCall;
    std::size_t calls = 0;
};

// A QSO the module counted (no dupe), with the module's totals once it was counted.
struct CountedQso {
    const CabrilloQso* source = nullptr;
    std::size_t bucket = 0;
    long multipliers = 0;  // IContestTotals::GetTotals
    long long score = 0;   // IContestReport::GetScore, or past its range ScoreShown
};

struct ReplayResult {
    std::vector<std::string> bandNames;       // the module's band table; one more bucket follows them
    std::vector<long> qsos, dupes, points;    // per bucket, the last for QSOs on no contest band
    std::vector<long> otherBand;              // per bucket: QSOs off a single-band entry's band
    std::vector<const CabrilloQso*> sources;  // per QSO of the host log, in its order: its log line
    std::vector<CountedQso> counted;          // in the log's order: the running totals
    std::vector<DupeQso> dupeQsos;
    std::vector<OtherBandQso> otherBandQsos;
    std::vector<FillInDifference> differences;
    std::vector<SharedCallKey> sharedKeys;
    FullTable fullTable;
    std::vector<CabrilloProblem> problems;  // QSOs whose exchange does not fit the module's fields
};
