// A QSO as the host hands it over: a record and an exchange buffer of exactly 36 bytes in memory
// of its own, so that a read or write past the exchange is caught (see HostBytes).
#pragma once

#include "host/qso_record.h"
#include "tests/support/host_bytes.h"

#include <cstdlib>
#include <cstring>
#include <string>

class TestQso {
public:
    static constexpr int kExchangeSize = 36;

    explicit TestQso(const char* call, int band = 0, char status = kCountedStatus) : exchange_(kExchangeSize) {
        if (exchange_.data() == nullptr) std::abort();  // no guarded memory: no test can run
        std::memset(exchange(), 0, kExchangeSize);
        std::memset(&record_, 0, sizeof record_);
        record_.exchange = exchange();
        SetCall(call);
        record_.band = static_cast<std::uint8_t>(band);
        record_.status = status;
    }
    TestQso(const TestQso&) = delete;
    TestQso& operator=(const TestQso&) = delete;

    QsoRecord* record() { return &record_; }
    char* exchange() { return exchange_.data(); }

    void SetCall(const char* call) {
        std::memset(record_.callSign, 0, sizeof record_.callSign);
        std::memcpy(record_.callSign, call, strnlen(call, sizeof record_.callSign - 1));
    }
    // Writes text and its NUL at `offset` of the exchange.
    void Put(int offset, const char* text) { std::memcpy(exchange() + offset, text, std::strlen(text) + 1); }
    // The NUL-terminated text at `offset`, read no further than the exchange.
    std::string Text(int offset) {
        const char* start = exchange() + offset;
        return std::string(start, strnlen(start, kExchangeSize - offset));
    }
    std::string Bytes(int offset, int count) { return std::string(exchange() + offset, count); }

private:
    QsoRecord record_;
    HostBytes exchange_;
};
