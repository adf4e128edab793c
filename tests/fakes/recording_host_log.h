// Karvel's log as the entry check sees it: FindCallOnBand answers band by band as the test says,
// GetQso hands out the records the test put at an index, and every call is kept in order.
#pragma once

#include "host/host_log.h"

#include <map>
#include <string>
#include <vector>

class RecordingHostLog final : public IHostLog {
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
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE HostSlot3() override { return record("slot3", E_NOTIMPL); }
    HRESULT STDMETHODCALLTYPE HostSlot4() override { return record("slot4", E_NOTIMPL); }
    HRESULT STDMETHODCALLTYPE HostSlot5() override { return record("slot5", E_NOTIMPL); }
    HRESULT STDMETHODCALLTYPE GetQso(std::uint32_t index, QsoRecord** found) override {
        const auto record = records.find(index);
        if (record != records.end()) *found = record->second;  // otherwise *found is not touched
        return this->record("GetQso(" + std::to_string(index) + ")", record != records.end() ? S_OK : E_FAIL);
    }
    HRESULT STDMETHODCALLTYPE HostSlot7() override { return record("slot7", E_NOTIMPL); }
    HRESULT STDMETHODCALLTYPE HostSlot8() override { return record("slot8", E_NOTIMPL); }
    HRESULT STDMETHODCALLTYPE HostSlot9() override { return record("slot9", E_NOTIMPL); }
    HRESULT STDMETHODCALLTYPE HostSlot10() override { return record("slot10", E_NOTIMPL); }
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
    ULONG references = 1;                  // the test's own

private:
    HRESULT record(std::string call, HRESULT result) {
        calls.push_back(std::move(call));
        return result;
    }
};
