// Writes the log sheet, page by page: the host's own columns (QSO number, date, time, frequency,
// mode), then the module's texts: the contest name, the sent and received columns it formats,
// the further columns of the column table (the multiplier number, M) read from each QSO's
// exchange, a page footer from the module at the end of every page, and the score. Dupes and a
// single-band entry's QSOs on other bands carry a mark of their own. The sheet is built whole, to be written with the
// run's other outputs.
#pragma once

#include "host/contest_interfaces.h"
#include "tools/host_side/cabrillo_reader.h"
#include "tools/host_side/memory_host_log.h"

#include <deque>
#include <string>
#include <vector>

constexpr int kQsosPerPage = 50;

// `sources` holds the log line of each QSO, in the host log's order. False with `error` set when
// the module cannot format it; `pages` counts the pages of the sheet.
bool ComposeLogSheet(IContest* contest, const std::deque<LoggedQso>& qsos,
                     const std::vector<const CabrilloQso*>& sources, std::string& sheet, int& pages,
                     std::string& error);
