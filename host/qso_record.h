// Karvel's QSO record. The module reads and writes only the four fields named here and keeps
// no pointer to a record after a call; the rest belongs to the host.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kCallSignSize = 14;  // up to 13 characters and a NUL
constexpr char kCountedStatus = ' ';
constexpr char kDupeStatus = 'D';  // Karvel's mark on a dupe: handed over, not counted
// Bytes of the exchange buffer that the contest's fields may use: what the column table gives the
// host, and the most the module reads or writes from the buffer's start.
constexpr int kExchangeExtent = 36;

struct QsoRecord {
    std::uint8_t hostFields[12];
    char* exchange;     // the exchange buffer, laid out by ExchangeLayout
    std::uint8_t band;  // row of the band table
    std::uint8_t hostField17;
    char callSign[kCallSignSize];
    char status;  // a space: the QSO counts
    std::uint8_t hostTail[3];
};

#ifdef _WIN32
static_assert(offsetof(QsoRecord, exchange) == 12, "exchange pointer at 12");
static_assert(offsetof(QsoRecord, band) == 16, "band index at 16");
static_assert(offsetof(QsoRecord, callSign) == 18, "call sign at 18");
static_assert(offsetof(QsoRecord, status) == 32, "status at 32");
#endif

inline bool IsCounted(const QsoRecord& qso) { return qso.status == kCountedStatus; }
