// A QSO with an exchange buffer of its own, fenced by guard bytes so that a stray write shows.
#pragma once

#include "host/qso_record.h"

#include <cstring>
#include <string>

class TestQso {
public:
    static constexpr int kExchangeSize = 36;
    static constexpr int kGuardSize = 16;
    static constexpr unsigned char kGuardByte = 0xA5;

    explicit TestQso(const char* call, int band = 0, char status = kCountedStatus) {
        std::memset(buffer_, kGuardByte, sizeof buffer_);
        std::memset(exchange(), 0, kExchangeSize);
        std::memset(&record, 0, sizeof record);
        record.exchange = exchange();
        SetCall(call);
        record.band = static_cast<std::uint8_t>(band);
        record.status = status;
    }
    TestQso(const TestQso&) = delete;
    TestQso& operator=(const TestQso&) = delete;

    char* exchange() { return reinterpret_cast<char*>(buffer_ + kGuardSize); }
    QsoRecord* operator&() { return &record; }

    void SetCall(const char* call) {
        std::memset(record.callSign, 0, sizeof record.callSign);
        std::memcpy(record.callSign, call, strnlen(call, sizeof record.callSign - 1));
    }
    // Writes text and its NUL at `offset` of the exchange.
    void Put(int offset, const char* text) { std::memcpy(exchange() + offset, text, std::strlen(text) + 1); }
    // The NUL-terminated text at `offset`, read no further than the exchange.
    std::string Text(int offset) {
        const char* start = exchange() + offset;
        return std::string(start, strnlen(start, kExchangeSize - offset));
    }
    std::string Bytes(int offset, int count) { return std::string(exchange() + offset, count); }
    bool GuardsIntact() const {
        for (int i = 0; i < kGuardSize; ++i)
            if (buffer_[i] != kGuardByte || buffer_[kGuardSize + kExchangeSize + i] != kGuardByte) return false;
        return true;
    }

    QsoRecord record;

private:
    unsigned char buffer_[kGuardSize + kExchangeSize + kGuardSize];
};
