// Kept only for the files of score-log that still include it by this name; it goes once they
// include tools/host_side/operator_state_setup.h.
#pragma once

#include "tools/host_side/operator_state_setup.h"
