// A host log that answers the entry check as the host would while a log is being typed: for a
// QSO, the earlier one with the same call on the lowest contest band it was worked on. The
// answer is worked out beforehand and kept in the record's own host bytes, so that the fake
// costs the same small, fixed time for every contest it serves.
#pragma once

#include "tests/fakes/test_qso.h"
#include "tests/support/counting_unknown.h"
#include "tests/support/unused_host_log_slots.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EarlierQsoHostLog final : public CountingUnknown<UnusedHostLogSlots> {
public:
    static constexpr std::uint8_t kNone = 0xFF;

    // `qsos` in log order; the log stays the caller's and must outlive this one.
    explicit EarlierQsoHostLog(std::vector<std::unique_ptr<TestQso>>& qsos, int bandCount) : qsos_(qsos) {
        // Per call and band, the first QSO made there so far.
        std::map<std::string, std::vector<int>> firstOnBand;
        for (std::size_t i = 0; i < qsos.size(); ++i) {
            QsoRecord& record = *qsos[i]->record();
            auto& bands = firstOnBand.try_emplace(record.callSign, std::vector<int>(bandCount, -1)).first->second;
            record.hostFields[0] = kNone;
            for (int band = 0; band < bandCount; ++band) {
                if (bands[band] < 0) continue;
                record.hostFields[0] = static_cast<std::uint8_t>(band);
                record.hostFields[1] = static_cast<std::uint8_t>(bands[band] & 0xFF);
                record.hostFields[2] = static_cast<std::uint8_t>(bands[band] >> 8);
                break;
            }
            if (record.band < bandCount && bands[record.band] < 0) bands[record.band] = static_cast<int>(i);
        }
    }

    HRESULT STDMETHODCALLTYPE GetQso(std::uint32_t index, QsoRecord** record) override {
        const std::uint32_t row = index & 0xFFFF;
        if (row >= qsos_.size()) return E_INVALIDARG;
        *record = qsos_[row]->record();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FindCallOnBand(QsoRecord* qso, std::int32_t band, std::int32_t,
                                             std::int32_t* index) override {
        if (qso->hostFields[0] == kNone || band != qso->hostFields[0]) return S_FALSE;
        *index = qso->hostFields[1] | qso->hostFields[2] << 8;
        return S_OK;
    }

private:
    std::vector<std::unique_ptr<TestQso>>& qsos_;
};
