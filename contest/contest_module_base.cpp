/*
 * Links the contest object to its host and supplies default answers for the positions a contest
 * doesn't override. AttachHost stores the host and swaps in its score display, which the
 * destructor gives back.
 */
#include "contest/contest_module_base.h"

#include "host/karvcore.h"

HRESULT STDMETHODCALLTYPE ContestModuleBase::AttachHost(IHostLog* host) {
    hostLog = host;
    // Fetch first, so that we never hold two references nor keep one we released.
    IScoreDisplay* fetched = nullptr;
    GetScoreDisplay(host, &fetched);
    if (scoreDisplay != nullptr) scoreDisplay->Release();
    // `fetched` is still null if the call stored nothing; the earlier display is then dropped and
    // the host still gets S_OK.
    scoreDisplay = fetched;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ContestModuleBase::RunSetup(std::uint32_t, HWND, std::uint32_t, std::uint32_t) {
    return E_FAIL;
}
HRESULT STDMETHODCALLTYPE ContestModuleBase::Slot12(std::uint32_t, std::uint32_t) { return E_FAIL; }
HRESULT STDMETHODCALLTYPE ContestModuleBase::Slot13(std::uint32_t, std::uint32_t) { return S_OK; }

HRESULT STDMETHODCALLTYPE ContestModuleBase::Slot14(std::uint32_t, std::uint32_t, std::int32_t* value) {
    if (value != nullptr) *value = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ContestModuleBase::Slot15(std::uint32_t, std::uint32_t, std::uint32_t) { return S_OK; }
HRESULT STDMETHODCALLTYPE ContestModuleBase::AddPageQso(QsoRecord*) { return S_OK; }

HRESULT STDMETHODCALLTYPE ContestModuleBase::GetPageFooter(char* text, std::uint32_t size) {
    // With `size` 0 even the NUL has no room, so `text` isn't touched.
    if (size != 0) text[0] = '\0';
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ContestModuleBase::Slot18(std::uint32_t, std::int32_t* value) {
    if (value != nullptr) *value = 0;
    return S_OK;
}

// ContestModule overrides this one, so its host never sees E_NOTIMPL from here.
HRESULT STDMETHODCALLTYPE ContestModuleBase::Slot19(std::uint32_t, std::uint32_t, char*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE ContestModuleBase::Slot20(std::uint32_t, std::uint32_t, std::uint32_t) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE ContestModuleBase::Slot21(std::uint32_t, std::uint32_t, std::uint32_t) { return S_OK; }

ContestModuleBase::~ContestModuleBase() {
    if (scoreDisplay != nullptr) {
        scoreDisplay->Release();
        scoreDisplay = nullptr;
    }
    // Called last, after the derived part is destroyed and the display released. It receives no
    // pointer to the object, and a null callback is skipped.
    if (destroyCallback != nullptr) destroyCallback();
}
