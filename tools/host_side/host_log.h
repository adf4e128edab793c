// Kept only for the files of score-log and check-logs that still include it by this name; it goes
// once they include tools/host_side/memory_host_log.h.
#pragma once

#include "tools/host_side/memory_host_log.h"
