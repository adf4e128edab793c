// A station's page of the check, from what its text report says (ubn_report.h): the same figures,
// notes and sections, each a table whose columns say what they hold.
#pragma once

#include "tools/check-logs/checked_contest.h"
#include "tools/check-logs/ubn_report.h"
#include "tools/html/call_page.h"

#include <cstddef>

// The page of an entry that took part (`index` into contest.entries), once every log is checked
// and this one scored.
html::CallPage StationPage(const CheckedContest& contest, const UbnReports& reports, std::size_t index);
