// A multiplier display server for unit tests: the COM runtime's two calls, a manager and a
// window, all writing to one call list in the order the module makes the calls. The manager
// and window count their references (each starts at 1, the test's own) and are never deleted,
// so an extra Release shows as a count below 1 instead of a crash.
#pragma once

#include "display/display_server.h"
#include "host/mult_display_interfaces.h"

#include <string>
#include <vector>

using ServerCalls = std::vector<std::string>;

// "IID_IMultDisplayWindow" and the like, "other IID" for the rest.
std::string InterfaceName(const IID& iid);

// IUnknown of a fake: answers no interface, records each call as "<name>.AddRef" and so on.
template <class Interface>
class RecordingUnknown : public Interface {
public:
    RecordingUnknown(ServerCalls& calls, const char* name) : calls(calls), name(name) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        calls.push_back(name + ".QueryInterface(" + InterfaceName(riid) + ")");
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        calls.push_back(name + ".AddRef");
        return static_cast<ULONG>(++references);
    }
    ULONG STDMETHODCALLTYPE Release() override {
        calls.push_back(name + ".Release");
        return static_cast<ULONG>(--references);
    }

    ServerCalls& calls;
    long references = 1;
    HRESULT result = S_OK;  // what every other method returns

private:
    const std::string name;
};

class FakeDisplayWindow final : public RecordingUnknown<IMultDisplayWindow> {
public:
    explicit FakeDisplayWindow(ServerCalls& calls) : RecordingUnknown(calls, "window") {}

    HRESULT STDMETHODCALLTYPE SetTitle(const char* title) override;
    HRESULT STDMETHODCALLTYPE SetItemCount(std::int32_t count) override;
    HRESULT STDMETHODCALLTYPE Slot5(std::uint32_t value) override;
    // Adds a reference to the source when keepsSource is set, as a window that keeps it must.
    HRESULT STDMETHODCALLTYPE SetSource(IMultDisplaySource* source) override;
    HRESULT STDMETHODCALLTYPE Slot7() override;
    HRESULT STDMETHODCALLTYPE UpdateItem(std::int32_t index) override;

    // Lets go of the kept source, as a closing window does; returns what its Release returned.
    ULONG ReleaseSource();

    bool keepsSource = false;
    IMultDisplaySource* source = nullptr;  // kept with a reference, when keepsSource
};

class FakeDisplayManager final : public RecordingUnknown<IMultDisplayManager> {
public:
    FakeDisplayManager(ServerCalls& calls, FakeDisplayWindow& window)
        : RecordingUnknown(calls, "manager"), window(window) {}

    // Hands out the window with a reference added, unless givesWindow is cleared.
    HRESULT STDMETHODCALLTYPE CreateDisplay(std::uint32_t kind, std::uint32_t flags, const IID* iid,
                                            IMultDisplayWindow** created) override;
    HRESULT STDMETHODCALLTYPE Slot4() override;

    FakeDisplayWindow& window;
    bool givesWindow = true;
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
