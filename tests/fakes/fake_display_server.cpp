/*
 * Plays the multiplier display server by pointing displayServerCalls at two static functions,
 * which find the live FakeDisplayServer through `current`. The ProgID lookup gives the class id,
 * creation with that id gives the manager, and the manager's CreateDisplay gives the window. All
 * three steps go into one call list, and settings on the objects choose where the chain breaks.
 */
#include "tests/fakes/fake_display_server.h"

#include "host/guids.h"

std::string InterfaceName(const IID& iid) {
    if (SameGuid(iid, IID_IMultDisplayManager)) return "IID_IMultDisplayManager";
    if (SameGuid(iid, IID_IMultDisplayWindow)) return "IID_IMultDisplayWindow";
    if (SameGuid(iid, IID_IMultDisplaySource)) return "IID_IMultDisplaySource";
    if (SameGuid(iid, IID_IUnknown)) return "IID_IUnknown";
    return "other IID";
}

// {5C0B7E0A-3F4D-4E8B-9A61-2D7C1E5F8B30}
const CLSID FakeDisplayServer::kServerClass = {
    0x5c0b7e0a, 0x3f4d, 0x4e8b, {0x9a, 0x61, 0x2d, 0x7c, 0x1e, 0x5f, 0x8b, 0x30}};
FakeDisplayServer* FakeDisplayServer::current = nullptr;

HRESULT STDMETHODCALLTYPE FakeDisplayWindow::SetTitle(const char* title) {
    calls.push_back("SetTitle(" + std::string(title != nullptr ? title : "NULL") + ")");
    return result;
}

HRESULT STDMETHODCALLTYPE FakeDisplayWindow::SetItemCount(std::int32_t count) {
    // Records only the low 16 bits, as a signed number: 65537 shows as 1 and 65535 as -1.
    calls.push_back("SetItemCount(" + std::to_string(static_cast<std::int16_t>(count)) + ")");
    return result;
}

HRESULT STDMETHODCALLTYPE FakeDisplayWindow::Slot5(std::uint32_t value) {
    calls.push_back("Slot5(" + std::to_string(value) + ")");
    return result;
}

HRESULT STDMETHODCALLTYPE FakeDisplayWindow::SetSource(IMultDisplaySource* newSource) {
    calls.push_back(newSource != nullptr ? "SetSource" : "SetSource(NULL)");
    // A NULL is recorded but leaves the kept source in place; ReleaseSource is what drops it.
    if (keepsSource && newSource != nullptr) {
        // Counted before the old one is released, so setting the same source again cannot drop its
        // last reference in between.
        newSource->AddRef();
        if (source != nullptr) source->Release();
        source = newSource;
    }
    return result;
}

HRESULT STDMETHODCALLTYPE FakeDisplayWindow::Slot7() {
    calls.push_back("Slot7");
    return result;
}

HRESULT STDMETHODCALLTYPE FakeDisplayWindow::UpdateItem(std::int32_t index) {
    calls.push_back("UpdateItem(" + std::to_string(index) + ")");
    return result;
}

ULONG FakeDisplayWindow::ReleaseSource() {
    if (source == nullptr) return 0;
    IMultDisplaySource* const held = source;
    // Cleared before the Release, so a call that comes back in meanwhile finds no source, and a
    // second ReleaseSource returns 0.
    source = nullptr;
    return held->Release();
}

HRESULT STDMETHODCALLTYPE FakeDisplayManager::CreateDisplay(std::uint32_t kind, std::uint32_t flags, const IID* iid,
                                                            IMultDisplayWindow** created) {
    calls.push_back("CreateDisplay(" + std::to_string(kind) + "," + std::to_string(flags) + "," +
                    (iid != nullptr ? InterfaceName(*iid) : "NULL") + ")");
    // Without a window *created is left untouched. `result` is returned either way, so a test can
    // pair success with no window or a failure with one.
    if (givesWindow) {
        ++window.references;  // born with the caller's reference, not an AddRef the module made
        *created = &window;
    }
    return result;
}

HRESULT STDMETHODCALLTYPE FakeDisplayManager::Slot4() {
    calls.push_back("manager.Slot4");
    return result;
}

// The old calls are copied in the initialiser, before the body overwrites them; copied later, the
// destructor would put the fakes back.
FakeDisplayServer::FakeDisplayServer() : saved(displayServerCalls) {
    current = this;
    displayServerCalls = {ClsidFromProgId, CreateInstance};
}

FakeDisplayServer::~FakeDisplayServer() {
    displayServerCalls = saved;
    current = nullptr;
}

ServerCalls FakeDisplayServer::TakeCalls() {
    ServerCalls taken;
    // Empties the list but keeps the object itself, which the window and the manager refer to.
    taken.swap(calls);
    return taken;
}

HRESULT WINAPI FakeDisplayServer::ClsidFromProgId(LPCOLESTR progId, CLSID* clsid) {
    std::string name;
    // Keeps the low byte of each unit, enough for an ASCII name. A NULL becomes an empty name,
    // which is not found.
    for (LPCOLESTR unit = progId; unit != nullptr && *unit != 0; ++unit) name += static_cast<char>(*unit);
    current->calls.push_back("CLSIDFromProgID(" + name + ")");
    if (!current->progIdRegistered || name != "karvel.multdisp") {
        *clsid = CLSID{};
        return REGDB_E_CLASSNOTREG;
    }
    *clsid = kServerClass;
    return S_OK;
}

HRESULT WINAPI FakeDisplayServer::CreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid,
                                                 void** ppv) {
    std::string call = "CoCreateInstance(ctx " + std::to_string(context) + ", " + InterfaceName(riid) + ")";
    if (!SameGuid(clsid, kServerClass)) call += " of another class";
    if (outer != nullptr) call += " with an outer object";
    current->calls.push_back(call);
    *ppv = nullptr;
    // Comes before the class and interface checks, so a chosen failure wins over E_NOINTERFACE.
    if (FAILED(current->createResult)) return current->createResult;
    if (!SameGuid(clsid, kServerClass) || !SameGuid(riid, IID_IMultDisplayManager)) return E_NOINTERFACE;
    // Raised directly, so no "manager.AddRef" appears among the calls; the count goes from 1 to 2
    // and the caller's Release brings it back.
    ++current->manager.references;  // born with the caller's reference
    *ppv = static_cast<IMultDisplayManager*>(&current->manager);
    return S_OK;
}
