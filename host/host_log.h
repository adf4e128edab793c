// Karvel's log object, handed to AttachHost. Declared by position: only 6 and 11 are ours to
// call; the others are placeholders that keep the table in the host's order.
#pragma once

#include "host/qso_record.h"
#include "platform/com.h"

struct IHostLog : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE HostSlot3() = 0;
    virtual HRESULT STDMETHODCALLTYPE HostSlot4() = 0;
    virtual HRESULT STDMETHODCALLTYPE HostSlot5() = 0;
    // Position 6. Sets *record to the QSO at `index` (its low 16 bits), or leaves NULL.
    virtual HRESULT STDMETHODCALLTYPE GetQso(std::uint32_t index, QsoRecord** record) = 0;
    virtual HRESULT STDMETHODCALLTYPE HostSlot7() = 0;
    virtual HRESULT STDMETHODCALLTYPE HostSlot8() = 0;
    virtual HRESULT STDMETHODCALLTYPE HostSlot9() = 0;
    virtual HRESULT STDMETHODCALLTYPE HostSlot10() = 0;
    // Position 11. S_OK: the log holds a QSO with qso's call sign on `band`, and *index names it.
    // Any other result: none, and *index is not meaningful.
    virtual HRESULT STDMETHODCALLTYPE FindCallOnBand(QsoRecord* qso, std::int32_t band, std::int32_t reserved,
                                                     std::int32_t* index) = 0;
};
