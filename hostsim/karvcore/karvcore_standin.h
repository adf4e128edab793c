// What our host programs see of the KARVCORE stand-in beyond the three ordinals that contest
// modules import: a way to hand it the host's score display.
#pragma once

#include "host/score_display.h"

extern "C" {
// GetScoreDisplay hands this display out (with a reference added) from now on; NULL for none.
__declspec(dllimport) void KarvcoreSetScoreDisplay(IScoreDisplay* display);
}
