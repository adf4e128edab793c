// Enters a log's QSOs into the module one by one, as Karvel does while the operator types them:
// the entry check on the call sign (which may fill in the name and number from an earlier QSO),
// then the exchange as logged, then AddQso. Notes where the fill-in differs from the log.
#pragma once

#include "host/contest_interfaces.h"
#include "tools/host_side/cabrillo_reader.h"
#include "tools/host_side/host_log.h"

#include <string>
#include <vector>

struct FillInDifference {
    int line = 0;
    std::string call, loggedName, loggedNumber, filledName, filledNumber;
};

struct ReplayResult {
    std::vector<std::string> bandNames;  // the module's band table; one more bucket follows them
    std::vector<long> qsos, points;      // per bucket, the last for QSOs on no contest band
    std::vector<FillInDifference> differences;
    std::vector<CabrilloProblem> problems;  // QSOs whose exchange does not fit the module's fields
};

// The band table row that holds `kilohertz` (lowEdge <= kHz * 100 <= highEdge), else the row
// count: the out-of-band index. A band code (kilohertz -1) is on no row.
int BandIndexOf(const BandEntry* bands, long kilohertz);

// False with `error` set when the module's tables lack what the host needs.
bool ReplayLog(IContest* contest, const CabrilloLog& log, HostLog& hostLog, ReplayResult& result, std::string& error);
