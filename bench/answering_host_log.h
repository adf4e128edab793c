// A host log in which every call was worked before, on one band: FindCallOnBand answers S_OK
// there and S_FALSE on the bands below, GetQso hands out one earlier QSO with a name and a
// number. It records nothing, so that the benchmarks time the module and not the fake.
#pragma once

#include "host/host_log.h"
#include "tests/fakes/test_qso.h"

class AnsweringHostLog final : public IHostLog {
public:
    explicit AnsweringHostLog(int band) : band_(band), earlier_("EARLIER", band) {
        earlier_.Put(14, "SAM");
        earlier_.Put(29, "567");
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE HostSlot3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HostSlot4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HostSlot5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetQso(std::uint32_t, QsoRecord** record) override {
        *record = earlier_.record();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE HostSlot7() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HostSlot8() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HostSlot9() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HostSlot10() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindCallOnBand(QsoRecord*, std::int32_t band, std::int32_t,
                                             std::int32_t* index) override {
        if (band != band_) return S_FALSE;
        *index = 7;
        return S_OK;
    }

private:
    const int band_;
    TestQso earlier_;
};
