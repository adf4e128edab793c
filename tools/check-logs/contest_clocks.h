// Each log's clock offset, found once over the logs that take part from their times as logged
// (clock_offset.h), and, when the sponsor asks for it, the offset handed to the cross-check so
// that it compares every time as logged time plus its log's offset.
#pragma once

#include "tools/check-logs/checked_contest.h"

// Sets every entry's clock (those that take part; the others keep none) and, with `correct`, each
// submitted log's clockOffset and contest.clocksCorrected. Expects the logs admitted.
void FindClockOffsets(CheckedContest& contest, bool correct);
