// Writes the log sheet, page by page, from the module's own texts: the contest name, the sent and
// received columns it formats, the further columns of the column table (the multiplier number,
// M) read from each QSO's exchange, a page footer from the module at the end of every page, and
// the claimed score.
#pragma once

#include "host/contest_interfaces.h"
#include "tools/host_side/host_log.h"

#include <deque>
#include <string>

constexpr int kQsosPerPage = 50;

// False with `error` set when the file cannot be written; `pages` counts the pages written.
bool WriteLogSheet(IContest* contest, const std::deque<LoggedQso>& qsos, const std::string& path, int& pages,
                   std::string& error);
