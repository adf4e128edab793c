// A host log in which every call was worked before, on one band: FindCallOnBand answers S_OK
// there and S_FALSE on the bands below, GetQso hands out one earlier QSO with a name and a
// number. It records nothing, so that the benchmarks time the module and not the fake.
#pragma once

#include "tests/fakes/test_qso.h"
#include "tests/support/counting_unknown.h"
#include "tests/support/unused_host_log_slots.h"

class AnsweringHostLog final : public CountingUnknown<UnusedHostLogSlots> {
public:
    explicit AnsweringHostLog(int band) : band_(band), earlier_("EARLIER", band) {
        earlier_.Put(14, "SAM");
        earlier_.Put(29, "567");
    }

    HRESULT STDMETHODCALLTYPE GetQso(std::uint32_t, QsoRecord** record) override {
        *record = earlier_.record();
        return S_OK;
    }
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
