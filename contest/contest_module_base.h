// The two base levels of the contest object: the reference count, then the host links and the
// default answers of the positions this contest leaves alone.
#pragma once

#include "host/contest_interfaces.h"
#include "host/score_display.h"

class ContestRefCountBase : public IContest {
public:
    // Adds a reference; returns the new count.
    ULONG STDMETHODCALLTYPE AddRef() override;
    // Drops a reference; at 0 deletes the object and returns 0.
    ULONG STDMETHODCALLTYPE Release() override;

    // Follows position 21 in the table; never called by the host.
    virtual ~ContestRefCountBase() = default;

    std::int32_t referenceCount = 0;
};

using DestroyCallback = void (*)();

class ContestModuleBase : public ContestRefCountBase {
public:
    // Keeps `host` without a reference and fetches the score display through KARVCORE.
    HRESULT STDMETHODCALLTYPE AttachHost(IHostLog* host) override;

    HRESULT STDMETHODCALLTYPE RunSetup(std::uint32_t, HWND, std::uint32_t, std::uint32_t) override;
    HRESULT STDMETHODCALLTYPE Slot12(std::uint32_t, std::uint32_t) override;
    HRESULT STDMETHODCALLTYPE Slot13(std::uint32_t, std::uint32_t) override;
    HRESULT STDMETHODCALLTYPE Slot14(std::uint32_t, std::uint32_t, std::int32_t* value) override;
    HRESULT STDMETHODCALLTYPE Slot15(std::uint32_t, std::uint32_t, std::uint32_t) override;
    HRESULT STDMETHODCALLTYPE AddPageQso(QsoRecord* qso) override;
    HRESULT STDMETHODCALLTYPE GetPageFooter(char* text, std::uint32_t size) override;
    HRESULT STDMETHODCALLTYPE Slot18(std::uint32_t, std::int32_t* value) override;
    HRESULT STDMETHODCALLTYPE Slot19(std::uint32_t, std::uint32_t, char* text) override;
    HRESULT STDMETHODCALLTYPE Slot20(std::uint32_t, std::uint32_t, std::uint32_t) override;
    HRESULT STDMETHODCALLTYPE Slot21(std::uint32_t, std::uint32_t, std::uint32_t) override;

    // Releases the score display, then tells the module that the object is gone.
    ~ContestModuleBase() override;

    IScoreDisplay* scoreDisplay = nullptr;   // one reference held
    DestroyCallback destroyCallback = nullptr;
    IHostLog* hostLog = nullptr;             // no reference held
};
