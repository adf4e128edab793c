// The class and interface identifiers shared with Karvel and its display server.
#pragma once

#include "platform/com.h"

extern const CLSID CLSID_TorvaneContest;
extern const IID IID_IContest;
extern const IID IID_IContestForms;
extern const IID IID_IContestReport;
extern const IID IID_IContestTotals;
extern const IID IID_IMultDisplayManager;
extern const IID IID_IMultDisplayWindow;
extern const IID IID_IMultDisplaySource;
