// The QSOs of a Cabrillo log as the host hands them to the module: the received call, the band
// row from the module's own band table, and the host's dupe rule. Enough of the format for the
// benchmarks' replay of examples/sample.log, not a reader for every file that users send.
#pragma once

#include "bench/sample_log.h"
#include "contest/contest_tables.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

constexpr int kOffBand = 6;  // the row after the six contest bands

// The band row of a frequency field in kHz; band codes (6 m and up) and MHz figures lie on none.
inline int BandOfFrequency(const std::string& field) {
    if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos) return kOffBand;
    const long tenHertz = std::strtol(field.c_str(), nullptr, 10) * 100;
    for (int row = 0; bandTable[row].name != nullptr; ++row)
        if (bandTable[row].lowEdge <= tenHertz && tenHertz <= bandTable[row].highEdge) return row;
    return kOffBand;
}

// Every `QSO:` line in order (X-QSO lines are left out, as log checkers do). A call already worked
// on the same band is a dupe; every frequency on no contest band counts as one band for that.
// Empty when the file cannot be read.
inline std::vector<SampleQso> ReadCabrilloQsos(const std::string& path) {
    std::vector<SampleQso> qsos;
    std::set<std::pair<std::string, int>> worked;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.compare(0, 4, "QSO:") != 0) continue;
        // QSO: freq mode date time call-sent exch exch call-received exch exch [t]
        std::istringstream fields(line.substr(4));
        std::string field[8];
        for (auto& f : field) fields >> f;
        if (field[7].empty()) continue;
        const int band = BandOfFrequency(field[0]);
        const bool dupe = !worked.insert({field[7], band}).second;
        qsos.push_back({field[7], band, dupe ? 'D' : kCountedStatus});
    }
    return qsos;
}

// A number the log's results file gives, as "NAME VALUE" on a line of its own; -1 when missing.
inline long ExpectedResult(const std::string& path, const std::string& name) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
        if (line.compare(0, name.size() + 1, name + " ") == 0)
            return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    return -1;
}
