// Where the contest's fields lie in a QSO's exchange buffer. Nine signed 16-bit words, kept with
// the log's stream; the defaults describe bytes 0 to 35 without gaps.
#pragma once

#include "host/qso_record.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

constexpr int kLayoutWordCount = 9;
constexpr int kBucketCount = 7;    // six bands and the out-of-band bucket
constexpr int kMaxKeyLength = 10;  // characters a multiplier key may hold

struct ExchangeLayout {
    std::int16_t bandCount = 6;
    std::int16_t keyWidth = 11;
    std::int16_t keyOffset = 0;
    std::int16_t multNumWidth = 3;
    std::int16_t multNumOffset = 11;
    std::int16_t nameWidth = 15;
    std::int16_t nameOffset = 14;
    std::int16_t idSpcWidth = 7;
    std::int16_t idSpcOffset = 29;

    // Characters the key field can take before its NUL.
    int KeyCapacity() const { return std::clamp<int>(keyWidth - 1, 0, kMaxKeyLength); }

    // A stored layout is used only when the bucket arrays and every field fit what the host
    // hands us: at most six bands, every field at least one byte and inside the exchange.
    bool IsWithinLimits() const {
        if (bandCount < 0 || bandCount > kBucketCount - 1) return false;
        const std::int16_t fields[][2] = {
            {keyWidth, keyOffset}, {multNumWidth, multNumOffset}, {nameWidth, nameOffset}, {idSpcWidth, idSpcOffset}};
        for (const auto& field : fields) {
            const int width = field[0], offset = field[1];
            if (width < 1 || offset < 0 || offset + width > kExchangeExtent) return false;
        }
        return true;
    }

    void ToWords(std::int16_t (&words)[kLayoutWordCount]) const { std::memcpy(words, this, sizeof words); }
    void FromWords(const std::int16_t (&words)[kLayoutWordCount]) { std::memcpy(this, words, sizeof words); }
};

static_assert(sizeof(ExchangeLayout) == kLayoutWordCount * sizeof(std::int16_t), "nine words, no padding");
static_assert(std::is_standard_layout_v<ExchangeLayout>);
