// The host's score display as the benchmarks attach it: it keeps running sums of what it is
// told instead of drawing, so that every contest pays the same small price per call and a run
// can still be checked against the log's known totals.
#pragma once

#include "contest/exchange_layout.h"
#include "host/score_display.h"
#include "tests/support/counting_unknown.h"

#include <cstdint>

class CountingScoreDisplay final : public CountingUnknown<IScoreDisplay> {
public:
    HRESULT STDMETHODCALLTYPE DisplaySlot3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DisplaySlot4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddToBandRow(std::int32_t bucket, std::int32_t count,
                                           const std::int16_t* deltas) override {
        ++bandRowCalls;
        if (bucket >= 0 && bucket < kBucketCount)
            for (int column = 0; column < count && column < 2; ++column) rows[bucket][column] += deltas[column];
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DisplaySlot6() override { return E_NOTIMPL; }
    // Every ResetScore sends a title: the sums start again there, so they describe the last replay.
    HRESULT STDMETHODCALLTYPE SetColumnTitle(std::int32_t, const char*) override {
        ++titleCalls;
        for (auto& row : rows) row[0] = row[1] = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetScore(std::int32_t value) override {
        ++scoreCalls;
        score = value;
        return S_OK;
    }

    // Multipliers shown over all rows: the second column's deltas.
    std::int32_t Multipliers() const {
        std::int32_t total = 0;
        for (const auto& row : rows) total += row[1];
        return total;
    }

    std::int32_t rows[kBucketCount][2] = {};
    std::int32_t score = 0;
    long bandRowCalls = 0, scoreCalls = 0, titleCalls = 0;
};
