/*
 * Adds up the deltas that arrive through the COM methods and hands the totals back to the host.
 * Rows appear only when AddToBandRow first needs them, so Column reads through Cell, which answers
 * 0 for a row not there yet.
 */
#include "tools/host_side/band_row_display.h"

#include <new>

namespace {
constexpr int kMaxBuckets = 256;  // a band index is one byte
}

long BandRowDisplay::Cell(int bucket, int column) const {
    if (bucket < 0 || bucket >= static_cast<int>(rows_.size())) return 0;
    if (column < 0 || column >= kColumns) return 0;
    return rows_[bucket][column];
}

std::vector<long> BandRowDisplay::Column(int column, std::size_t buckets) const {
    std::vector<long> cells;
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) cells.push_back(Cell(static_cast<int>(bucket), column));
    return cells;
}

std::string BandRowDisplay::ColumnTitle(int column, const std::string& fallback) const {
    const auto found = titles_.find(column);
    return found == titles_.end() ? fallback : found->second;
}

// Answers for IUnknown alone; the reference added here is the caller's to release.
HRESULT STDMETHODCALLTYPE BandRowDisplay::QueryInterface(REFIID riid, void** ppv) {
    if (SameGuid(riid, IID_IUnknown)) {
        *ppv = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE BandRowDisplay::AddToBandRow(std::int32_t bucket, std::int32_t count,
                                                       const std::int16_t* deltas) {
    // Checked before the resize, so that a wrong index can't grow the table: 255 is the last
    // bucket accepted.
    if (bucket < 0 || bucket >= kMaxBuckets || deltas == nullptr) return E_INVALIDARG;
    try {
        // Fills the gap too: bucket 5 on an empty table creates rows 0 to 5, all zeros.
        if (bucket >= static_cast<int>(rows_.size())) rows_.resize(bucket + 1, std::vector<long>(kColumns, 0));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;  // never an exception into the module
    }
    // Columns past kColumns are dropped, so a count of 3 adds the first two deltas; a count of 0
    // or less adds nothing.
    for (int column = 0; column < count && column < kColumns; ++column) rows_[bucket][column] += deltas[column];
    return S_OK;
}

HRESULT STDMETHODCALLTYPE BandRowDisplay::SetColumnTitle(std::int32_t column, const char* title) {
    try {
        // A null title is stored as an empty one, which ColumnTitle then returns instead of its
        // fallback.
        titles_[column] = title != nullptr ? title : "";
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE BandRowDisplay::SetScore(std::int32_t score) {
    // Replaces the score, where AddToBandRow accumulates.
    score_ = score;
    return S_OK;
}
