// Karvel's log as the entry check sees it: FindCallOnBand answers band by band as the test says,
// GetQso hands out the records the test put at an index, and every call is kept in order.
#pragma once

#include "tests/support/counting_unknown.h"
#include "tests/support/unused_host_log_slots.h"

#include <map>
#include <string>
#include <vector>

class RecordingHostLog final : public CountingUnknown<UnusedHostLogSlots> {
public:
    struct BandAnswer {
        HRESULT result = S_FALSE;
        bool writesIndex = false;  // false: *index is left as the caller set it
        std::int32_t index = -1;
    };

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        *ppv = nullptr;
        return record("QueryInterface", E_NOINTERFACE);
    }
    HRESULT STDMETHODCALLTYPE GetQso(std::uint32_t index, QsoRecord** found) override {
        const auto record = records.find(index);
        if (record != records.end()) *found = record->second;  // otherwise *found is not touched
        return this->record("GetQso(" + std::to_string(index) + ")", record != records.end() ? S_OK : E_FAIL);
    }
    HRESULT STDMETHODCALLTYPE FindCallOnBand(QsoRecord* qso, std::int32_t band, std::int32_t reserved,
                                             std::int32_t* index) override {
        searchedQsos.push_back(qso);
        std::string call = "FindCallOnBand(" + std::to_string(band);
        if (reserved != 0) call += ", reserved " + std::to_string(reserved);
        const auto answer = bands.find(band);
        const BandAnswer given = answer != bands.end() ? answer->second : unlistedBand;
        if (given.writesIndex) *index = given.index;
        return record(call + ")", given.result);
    }

    std::vector<std::string> TakeCalls() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::map<std::int32_t, BandAnswer> bands;
    // A band not in `bands`: none there, yet an index is written, which must not be read.
    BandAnswer unlistedBand{S_FALSE, true, 0};
    std::map<std::uint32_t, QsoRecord*> records;
    std::vector<std::string> calls;
    std::vector<QsoRecord*> searchedQsos;  // the qso argument of every FindCallOnBand

private:
    HRESULT UnusedSlot(const char* slot) override { return record(slot, E_NOTIMPL); }
    HRESULT record(std::string call, HRESULT result) {
        calls.push_back(std::move(call));
        return result;
    }
};
