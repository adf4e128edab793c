#include "tools/host_side/memory_host_log.h"

#include <algorithm>
#include <cstring>

std::size_t HostLog::HashCall::operator()(const CallKey& key) const {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// The zero tail matters: hash and comparison cover the whole array, so leftovers after the NUL
// would split one call into two keys.
HostLog::CallKey HostLog::KeyOf(const char (&callSign)[kCallSignSize]) {
    CallKey key{};
    for (int i = 0; i < kCallSignSize && callSign[i] != '\0'; ++i) key[i] = callSign[i];
    return key;
}

void HostLog::Prepare(LoggedQso& qso, std::string_view call, int band, int line) {
    std::memset(&qso.record, 0, sizeof qso.record);
    std::memset(qso.exchange, 0, sizeof qso.exchange);
    qso.record.exchange = qso.exchange;
    call.copy(qso.record.callSign, sizeof qso.record.callSign - 1);  // the rest stays NUL
    qso.record.band = static_cast<std::uint8_t>(band);
    qso.record.status = kCountedStatus;
    qso.line = line;
}

LoggedQso& HostLog::Append(const LoggedQso& qso) {
    LoggedQso& kept = qsos_.emplace_back(qso);
    // The copied pointer still aims at the caller's buffer, so it is turned to the kept entry's
    // own.
    kept.record.exchange = kept.exchange;
    const auto index = static_cast<std::int32_t>(qsos_.size() - 1);
    BandFirsts& firsts = calls_[KeyOf(kept.record.callSign)];
    const auto onBand = [&](const FirstOnBand& first) { return first.band == kept.record.band; };
    // Only the first QSO on a band is indexed: a call on band 2 at positions 4 and 9 keeps 4.
    if (std::none_of(firsts.begin(), firsts.end(), onBand)) firsts.push_back({kept.record.band, index});
    lastValid_ = false;  // a call that was not in the log may be now
    return kept;
}

HRESULT STDMETHODCALLTYPE HostLog::QueryInterface(REFIID riid, void** ppv) {
    if (SameGuid(riid, IID_IUnknown)) {
        *ppv = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE HostLog::GetQso(std::uint32_t index, QsoRecord** record) {
    // Index 65,537 is thus read as position 1.
    const std::uint32_t position = index & 0xFFFF;  // the index travels in the low 16 bits
    if (position >= qsos_.size()) return E_INVALIDARG;
    *record = &qsos_[position].record;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HostLog::FindCallOnBand(QsoRecord* qso, std::int32_t band, std::int32_t,
                                                  std::int32_t* index) {
    if (band < 0 || band > 0xFF) return S_FALSE;  // no record's band
    const CallKey call = KeyOf(qso->callSign);
    if (!lastValid_ || call != lastCall_) {
        const auto found = calls_.find(call);
        lastCall_ = call;
        // The pointer survives a rehash, as unordered_map leaves its elements in place. A call not
        // found is remembered too, as null.
        lastFirsts_ = found != calls_.end() ? &found->second : nullptr;
        lastValid_ = true;
    }
    if (lastFirsts_ == nullptr) return S_FALSE;
    for (const FirstOnBand& first : *lastFirsts_) {
        if (first.band != band) continue;
        // GetQso takes 16 bits: a QSO beyond them cannot be handed back, so it is not offered.
        if (first.index > 0xFFFF) return S_FALSE;
        *index = first.index;
        return S_OK;
    }
    return S_FALSE;
}
