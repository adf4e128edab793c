/*
 * Gives tests the host library's entry points, all working on the one static State that Get
 * returns. A test sets scoreDisplay and result, runs the module, then reads calls. The State
 * outlives each test, so without a Reset its settings and calls carry over.
 */
#include "tests/fakes/fake_karvcore.h"

#include "host/guids.h"

namespace fake_karvcore {

State& Get() {
    static State state;
    return state;
}

void Reset() { Get() = State{}; }

}  // namespace fake_karvcore

namespace {
std::string Describe(const CLSID* clsid) {
    return clsid != nullptr && SameGuid(*clsid, CLSID_TorvaneContest) ? "CLSID_TorvaneContest" : "other";
}
}  // namespace

extern "C" HRESULT WINAPI GetScoreDisplay(IHostLog*, IScoreDisplay** display) {
    auto& state = fake_karvcore::Get();
    state.calls.push_back("GetScoreDisplay");
    *display = state.scoreDisplay;
    // Added whatever `result` says, so a failing call can still hand out a display that needs
    // releasing.
    if (*display != nullptr) (*display)->AddRef();
    return state.result;
}

extern "C" HRESULT WINAPI RegisterContestModule(HINSTANCE, const CLSID* clsid, std::int32_t nameStringId) {
    auto& state = fake_karvcore::Get();
    state.calls.push_back("RegisterContestModule(" + Describe(clsid) + "," + std::to_string(nameStringId) + ")");
    return state.result;
}

extern "C" HRESULT WINAPI UnregisterContestModule(const CLSID* clsid) {
    auto& state = fake_karvcore::Get();
    state.calls.push_back("UnregisterContestModule(" + Describe(clsid) + ")");
    return state.result;
}
