// Enters a log's QSOs into the module one by one, as Karvel does while the operator types them:
// the entry check on the call sign (which may fill in the name and number from an earlier QSO),
// then the exchange as logged, then AddQso. A dupe is handed over marked as such, so that the
// module does not count it; so is a single-band entry's QSO on another band, as the sponsor's
// check hands it over, so that the score is the one the sponsor will find. Notes where the fill-in differs from the
// log, what the module could not count, and the module's totals after each QSO it counted.
#pragma once

#include "host/contest_interfaces.h"
#include "tools/host_side/cabrillo_reader.h"
#include "tools/host_side/category.h"
#include "tools/host_side/hosted_module.h"
#include "tools/host_side/memory_host_log.h"
#include "tools/host_side/replay_result.h"

#include <string>

// The band table row that holds `kilohertz` (lowEdge <= kHz * 100 <= highEdge), else the row
// count: the out-of-band index. A band code (kilohertz -1) is on no row.
int BandIndexOf(const BandEntry* bands, long kilohertz);

// Replays the log, entered for `entryBand`, through `contest`, one of `module`'s objects, with the
// host log attached.
void ReplayLog(const HostedModule& module, const HostedContest& contest, const CabrilloLog& log, BandCategory entryBand,
               HostLog& hostLog, ReplayResult& result);
