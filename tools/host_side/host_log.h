// The host's log: the QSOs entered so far, each a QsoRecord with an exchange buffer of its own.
// The module searches it during the entry check (FindCallOnBand, then GetQso); records stay at
// their address for the life of the log.
#pragma once

#include "host/host_log.h"

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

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
    static void Prepare(LoggedQso& qso, const std::string& call, int band, int line);
    // Makes a prepared QSO part of the log; later searches find it. Returns the one kept.
    LoggedQso& Append(const LoggedQso& qso);
    const std::deque<LoggedQso>& Qsos() const { return qsos_; }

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
    // A call as its field holds it (up to the NUL, the rest zero) and a band: the entry check asks
    // for one call on every band in turn, for every QSO the operator types.
    using CallOnBand = std::array<char, kCallSignSize + 1>;
    struct HashCallOnBand {
        std::size_t operator()(const CallOnBand& key) const;
    };
    static CallOnBand KeyOf(const char (&callSign)[kCallSignSize], std::uint8_t band);

    std::deque<LoggedQso> qsos_;
    std::unordered_map<CallOnBand, std::int32_t, HashCallOnBand> firstOnBand_;  // the first QSO's index
    ULONG references_ = 1;
};
