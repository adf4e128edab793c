// A multiplier display server for unit tests: the COM runtime's two calls, a manager and a
// window, all writing to one call list in the order the module makes the calls. The manager
// and window count their references (each starts at 1, the test's own) and are never deleted,
// so an extra Release shows as a count below 1 instead of a crash.
#pragma once

#include "display/display_server.h"
#include "display/mult_display_interfaces.h"

#include <string>
#include <vector>

using ServerCalls = std::vector<std::string>;

class FakeDisplayWindow final : public IMultDisplayWindow {
public:
    explicit FakeDisplayWindow(ServerCalls& calls) : calls(calls) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE SetTitle(const char* title) override;
    HRESULT STDMETHODCALLTYPE SetItemCount(std::int32_t count) override;
    HRESULT STDMETHODCALLTYPE Slot5(std::uint32_t value) override;
    // Adds a reference to the source when keepsSource is set, as a window that keeps it must.
    HRESULT STDMETHODCALLTYPE SetSource(IMultDisplaySource* source) override;
    HRESULT STDMETHODCALLTYPE Slot7() override;
    HRESULT STDMETHODCALLTYPE UpdateItem(std::int32_t index) override;

    // Lets go of the kept source, as a closing window does; returns what its Release returned.
    ULONG ReleaseSource();

    ServerCalls& calls;
    long references = 1;
    bool keepsSource = false;
    IMultDisplaySource* source = nullptr;  // kept with a reference, when keepsSource
    HRESULT result = S_OK;                  // what every method returns
};

class FakeDisplayManager final : public IMultDisplayManager {
public:
    FakeDisplayManager(ServerCalls& calls, FakeDisplayWindow& window) : calls(calls), window(window) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // Hands out the window with a reference added, unless givesWindow is cleared.
    HRESULT STDMETHODCALLTYPE CreateDisplay(std::uint32_t kind, std::uint32_t flags, const IID* iid,
                                            IMultDisplayWindow** result) override;
    HRESULT STDMETHODCALLTYPE Slot4() override;

    ServerCalls& calls;
    FakeDisplayWindow& window;
    long references = 1;
    bool givesWindow = true;
    HRESULT result = S_OK;  // what every method returns
};

// Installs itself behind displayServerCalls for its lifetime and puts back what was there.
// Only one exists at a time.
class FakeDisplayServer {
public:
    FakeDisplayServer();
    ~FakeDisplayServer();
    FakeDisplayServer(const FakeDisplayServer&) = delete;
    FakeDisplayServer& operator=(const FakeDisplayServer&) = delete;

    ServerCalls TakeCalls();

    static const CLSID kServerClass;

    ServerCalls calls;
    FakeDisplayWindow window{calls};
    FakeDisplayManager manager{calls, window};
    bool progIdRegistered = true;  // else CLSIDFromProgID answers REGDB_E_CLASSNOTREG
    HRESULT createResult = S_OK;   // a failure: CoCreateInstance gives NULL and this

private:
    static HRESULT WINAPI ClsidFromProgId(LPCOLESTR progId, CLSID* clsid);
    static HRESULT WINAPI CreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv);

    static FakeDisplayServer* current;
    DisplayServerCalls saved;
};
