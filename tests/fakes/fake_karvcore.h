// The host library as unit tests see it: it hands out a chosen score display and records the
// registration calls it receives.
#pragma once

#include "host/karvcore.h"

#include <string>
#include <vector>

namespace fake_karvcore {

struct State {
    IScoreDisplay* scoreDisplay = nullptr;  // handed out with a reference added; NULL: none
    HRESULT result = S_OK;                  // what every call returns
    std::vector<std::string> calls;
};

State& Get();
void Reset();

}  // namespace fake_karvcore
