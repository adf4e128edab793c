// The host's score display: one row per band bucket, the last for QSOs on no contest band. The
// module adds deltas to a row's columns and sets the score; the report reads the rows back.
#pragma once

#include "host/score_display.h"

#include <map>
#include <string>
#include <vector>

class BandRowDisplay final : public IScoreDisplay {
public:
    static constexpr int kColumns = 2;
    static constexpr int kNewMultipliersColumn = 1;  // where the module counts each band's new multipliers

    BandRowDisplay() = default;
    BandRowDisplay(const BandRowDisplay&) = delete;
    BandRowDisplay& operator=(const BandRowDisplay&) = delete;

    // The total of a column in a bucket's row; 0 for a row that was never touched.
    long Cell(int bucket, int column) const;
    // A column's totals in the first `buckets` rows.
    std::vector<long> Column(int column, std::size_t buckets) const;
    // The title the module gave a column, or `fallback` when it gave none.
    std::string ColumnTitle(int column, const std::string& fallback) const;
    long Score() const { return score_; }

    // Owned by the host program, which outlives every holder; counts answer as COM expects.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }
    HRESULT STDMETHODCALLTYPE DisplaySlot3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DisplaySlot4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddToBandRow(std::int32_t bucket, std::int32_t count,
                                           const std::int16_t* deltas) override;
    HRESULT STDMETHODCALLTYPE DisplaySlot6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetColumnTitle(std::int32_t column, const char* title) override;
    HRESULT STDMETHODCALLTYPE SetScore(std::int32_t score) override;

private:
    std::vector<std::vector<long>> rows_;
    std::map<int, std::string> titles_;
    long score_ = 0;
    ULONG references_ = 1;
};
