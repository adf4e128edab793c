// Reads a Cabrillo log of this contest: the header tags the host needs and the QSO lines
// `QSO: freq mo date time call name nr call name nr [t]`. A line of the wrong shape is kept as a
// problem with its line number, never dropped without a word.
#pragma once

#include <string>
#include <vector>

constexpr int kMaxCabrilloCall = 13;  // characters of the call field

struct CabrilloQso {
    int line = 0;
    std::string frequency;  // as written: kHz, or a band code such as 50 or 1.2G
    long kilohertz = -1;    // the frequency in kHz; -1 for a band code
    std::string mode, date, time;
    std::string sentCall, sentName, sentNumber;
    std::string call, name, number;  // received
};

struct CabrilloProblem {
    int line = 0;
    std::string message;
};

struct CabrilloLog {
    std::string callSign, contest, name;
    int contestLine = 0;
    bool hasClaimedScore = false;
    long long claimedScore = 0;
    std::vector<CabrilloQso> qsos;
    std::vector<CabrilloProblem> problems;  // lines reported and skipped
    int skippedXQsos = 0;                   // X-QSO lines, ignored as log checkers do
};

// False when the file cannot be read; `error` then says why.
bool ReadCabrillo(const std::string& path, CabrilloLog& log, std::string& error);
