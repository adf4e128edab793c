// A score display that keeps every call it receives, in order, and counts its references.
#pragma once

#include "host/score_display.h"
#include "tests/support/counting_unknown.h"

#include <string>
#include <vector>

// Each call becomes one text, such as "SetScore(120)", is appended to calls and answered with
// S_OK, so the code under test never meets a failing display here. A test drives that code, then
// compares the texts from TakeCalls with the ones it expects. Taking them empties the list, so a
// second TakeCalls shows just what came after the first.
class RecordingScoreDisplay final : public CountingUnknown<IScoreDisplay> {
public:
    HRESULT STDMETHODCALLTYPE DisplaySlot3() override { return record("slot3"); }
    HRESULT STDMETHODCALLTYPE DisplaySlot4() override { return record("slot4"); }
    HRESULT STDMETHODCALLTYPE AddToBandRow(std::int32_t bucket, std::int32_t count,
                                           const std::int16_t* deltas) override {
        std::string call = "AddToBandRow(" + std::to_string(bucket) + "," + std::to_string(count) + ",{";
        // The comma goes before each element but the first: bucket 3 with deltas 1 and -2 gives
        // "AddToBandRow(3,2,{1,-2})". With a count of zero nothing is read from deltas and the
        // braces stay empty.
        for (int i = 0; i < count; ++i) call += (i ? "," : "") + std::to_string(deltas[i]);
        return record(call + "})");
    }
    HRESULT STDMETHODCALLTYPE DisplaySlot6() override { return record("slot6"); }
    HRESULT STDMETHODCALLTYPE SetColumnTitle(std::int32_t column, const char* title) override {
        return record("SetColumnTitle(" + std::to_string(column) + "," + title + ")");
    }
    HRESULT STDMETHODCALLTYPE SetScore(std::int32_t score) override {
        return record("SetScore(" + std::to_string(score) + ")");
    }

    std::vector<std::string> TakeCalls() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;

private:
    HRESULT record(std::string call) {
        calls.push_back(std::move(call));
        return S_OK;
    }
};
