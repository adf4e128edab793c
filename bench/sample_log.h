// A contest log for the benchmarks: distinct call signs shaped like real ones, and QSOs that
// work each of them several times, in a fixed random order.
#pragma once

#include "host/qso_record.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

struct SampleQso {
    std::string call;
    int band;                      // row of the band table; 6 and above: no contest band
    char status = kCountedStatus;  // 'D' for a dupe, which the host hands over as not counted
};

// `count` distinct calls: a one- or two-letter prefix, a digit, a suffix of one to three
// letters, now and then a portable suffix, as in any contest log.
inline std::vector<std::string> SampleCalls(int count, unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&rng](const char* alphabet, int size) {
        return alphabet[std::uniform_int_distribution<int>(0, size - 1)(rng)];
    };
    const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::set<std::string> seen;
    std::vector<std::string> calls;
    while (static_cast<int>(calls.size()) < count) {
        std::string call(1, pick(letters, 26));
        if (rng() % 2) call += pick(letters, 26);
        call += pick("0123456789", 10);
        for (int i = 0, n = 1 + static_cast<int>(rng() % 3); i < n; ++i) call += pick(letters, 26);
        if (rng() % 16 == 0) call += "/P";
        if (seen.insert(call).second) calls.push_back(call);
    }
    return calls;
}

// Every call worked `perCall` times on the six contest bands, shuffled.
inline std::vector<SampleQso> SampleLog(const std::vector<std::string>& calls, int perCall, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<SampleQso> log;
    for (const auto& call : calls)
        for (int i = 0; i < perCall; ++i) log.push_back({call, static_cast<int>(rng() % 6), kCountedStatus});
    std::shuffle(log.begin(), log.end(), rng);
    return log;
}
