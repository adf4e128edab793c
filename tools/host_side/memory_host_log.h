// The host's log: the QSOs entered so far, each a QsoRecord with an exchange buffer of its own.
// The module searches it during the entry check (FindCallOnBand, then GetQso); records stay at
// their address for the life of the log.
#pragma once

#include "host/host_log.h"

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The host's mark on a single-band entry's QSO on another band: handed over, not counted.
constexpr char kOtherBandStatus = 'O';

struct LoggedQso {
    QsoRecord record{};
    char exchange[kExchangeExtent] = {};  // all the module may touch, and no more, as in Karvel
    int line = 0;                         // in the log file
};

class HostLog final : public IHostLog {
public:
    HostLog() = default;
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    // A new QSO, not yet in the log: counted, its call and band set, the exchange empty.
    static void Prepare(LoggedQso& qso, std::string_view call, int band, int line);
    // Makes a prepared QSO part of the log; later searches find it. Returns the one kept.
    LoggedQso& Append(const LoggedQso& qso);
    const std::deque<LoggedQso>& Qsos() const { return qsos_; }
    // Room for `count` QSOs in the index, so that a long log's replay does not rehash it.
    void Reserve(std::size_t count) { calls_.reserve(count); }

    // The log lives as long as the host; references are counted only to answer as COM expects.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }
    HRESULT STDMETHODCALLTYPE HostSlot3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HostSlot4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HostSlot5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetQso(std::uint32_t index, QsoRecord** record) override;
    HRESULT STDMETHODCALLTYPE HostSlot7() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HostSlot8() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HostSlot9() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HostSlot10() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindCallOnBand(QsoRecord* qso, std::int32_t band, std::int32_t reserved,
                                             std::int32_t* index) override;

private:
    // A call as its field holds it: up to the NUL, the rest zero.
    using CallKey = std::array<char, kCallSignSize>;
    struct HashCall {
        std::size_t operator()(const CallKey& key) const;
    };
    // The first QSO of a call on each band it was worked on: a few entries, searched in order.
    struct FirstOnBand {
        std::uint8_t band;
        std::int32_t index;
    };
    using BandFirsts = std::vector<FirstOnBand>;
    static CallKey KeyOf(const char (&callSign)[kCallSignSize]);

    std::deque<LoggedQso> qsos_;
    std::unordered_map<CallKey, BandFirsts, HashCall> calls_;
    // The entry check asks for one call on every band in turn: the call asked about last, and its
    // entries (NULL: not in the log), spare the look-up for the other bands.
    CallKey lastCall_{};
    const BandFirsts* lastFirsts_ = nullptr;
    bool lastValid_ = false;
    ULONG references_ = 1;
};
