// The two base levels of the contest object: the reference count, then the host links and the
// default answers of the positions this contest leaves alone.
#pragma once

#include "host/contest_interfaces.h"
#include "host/score_display.h"
#include "platform/com_object.h"

// The reference count; its virtual destructor follows position 21 in the table.
class ContestRefCountBase : public ComObject<IContest> {
protected:
    ContestRefCountBase() : ComObject(0) {}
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

    IScoreDisplay* scoreDisplay = nullptr;  // one reference held
    DestroyCallback destroyCallback = nullptr;
    IHostLog* hostLog = nullptr;  // no reference held

protected:
    // Releases the score display, then tells the module that the object is gone.
    ~ContestModuleBase() override;
};
