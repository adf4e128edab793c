// The contest's constant description, handed to the host by GetContestInfo: its bands, the
// exchange columns it shows, and its name. Row order of the band table is the band index.
#pragma once

#include "host/table_rows.h"

extern const BandEntry bandTable[];
extern const ColumnEntry columnTable[];
extern const char contestDisplayName[];
