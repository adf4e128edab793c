// Karvel's score display, fetched through KARVCORE. Declared by position; a module ignores every
// result, and no call takes or keeps a reference on what it passes.
#pragma once

#include "platform/com.h"

#include <cstdint>

struct IScoreDisplay : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE DisplaySlot3() = 0;
    virtual HRESULT STDMETHODCALLTYPE DisplaySlot4() = 0;
    // Position 5. Adds `count` signed 16-bit deltas to columns 0.. of the bucket's row.
    virtual HRESULT STDMETHODCALLTYPE AddToBandRow(std::int32_t bucket, std::int32_t count,
                                                   const std::int16_t* deltas) = 0;
    virtual HRESULT STDMETHODCALLTYPE DisplaySlot6() = 0;
    // Position 7. Titles column `column` of the band rows; the display copies the text.
    virtual HRESULT STDMETHODCALLTYPE SetColumnTitle(std::int32_t column, const char* title) = 0;
    // Position 8. Shows `score` as the log's score.
    virtual HRESULT STDMETHODCALLTYPE SetScore(std::int32_t score) = 0;
};
