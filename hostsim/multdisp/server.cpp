// The stand-in multiplier display server's entry, class factory and registration. It is found
// the way Karvel's own is: by the ProgID "karvel.multdisp", whose CLSID key names this DLL.
#include "host/guids.h"
#include "hostsim/call_log.h"
#include "hostsim/multdisp/display_manager.h"
#include "hostsim/multdisp/display_window.h"
#include "hostsim/multdisp/server_state.h"
#include "hostsim/registry_keys.h"

#include <new>
#include <string>
#include <vector>

// Set when the DLL is attached; window creation and the path lookup in DllRegisterServer depend on
// it.
HINSTANCE serverInstance = nullptr;
// Managers and windows in existence: their constructors add one, their destructors take it away.
long liveObjects = 0;
long serverLocks = 0;

// {B37C512F-CF54-4A94-BFF6-BA236FDBA8D5}
const CLSID CLSID_MultDisplayStandIn = {0xB37C512F, 0xCF54, 0x4A94, {0xBF, 0xF6, 0xBA, 0x23, 0x6F, 0xDB, 0xA8, 0xD5}};

namespace {

const char kProgId[] = "karvel.multdisp";
// Must spell the same value as CLSID_MultDisplayStandIn: the registry leads COM here by this text,
// and DllGetClassObject then compares the binary form.
const char kClsidText[] = "{B37C512F-CF54-4A94-BFF6-BA236FDBA8D5}";
const char kDescription[] = "Karvel multiplier display (stand-in)";

// Lives as long as the DLL: its count keeps nothing alive, LockServer does.
class ManagerFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (SameGuid(riid, IID_IUnknown) || SameGuid(riid, IID_IClassFactory)) {
            *ppv = static_cast<IClassFactory*>(this);
            // No AddRef is needed, since the factory is a static object whose count is fixed.
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Constant answers: nothing is counted, and Release does not delete the object.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        RecordCallTo("MULTDISP_CALL_LOG", "CreateInstance(%s)",
                     SameGuid(riid, IID_IMultDisplayManager) ? "IID_IMultDisplayManager"
                     : SameGuid(riid, IID_IUnknown)          ? "IID_IUnknown"
                                                             : "other IID");
        *ppv = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        DisplayManager* const manager = new (std::nothrow) DisplayManager();
        if (manager == nullptr) return E_OUTOFMEMORY;
        // The manager starts at count 0, so this temporary reference carries it through the query.
        // On success the count goes 1, 2, 1 and the caller holds what remains; on failure it goes
        // 1, 0 and the manager is deleted.
        manager->AddRef();
        const HRESULT hr = manager->QueryInterface(riid, ppv);
        manager->Release();  // a failed query frees it
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        // A lock without its matching unlock leaves the count above 0, and DllCanUnloadNow keeps
        // answering S_FALSE.
        serverLocks += lock ? 1 : -1;
        return S_OK;
    }
};

ManagerFactory managerFactory;

// The ProgID that names the class, and the class that names this DLL, all under HKEY_CLASSES_ROOT.
std::vector<RegistryKey> ServerKeys(const std::string& modulePath) {
    const std::string classKey = std::string("CLSID\\") + kClsidText;
    return {
        {HKEY_CLASSES_ROOT, kProgId, {{nullptr, kDescription}}},
        {HKEY_CLASSES_ROOT, std::string(kProgId) + "\\CLSID", {{nullptr, kClsidText}}},
        {HKEY_CLASSES_ROOT, classKey, {{nullptr, kDescription}}},
        {HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", {{nullptr, modulePath}, {"ThreadingModel", "Apartment"}}},
        {HKEY_CLASSES_ROOT, classKey + "\\ProgID", {{nullptr, kProgId}}},
    };
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) serverInstance = instance;
    // A class left registered would keep pointing at FrameProc after the DLL's code is unmapped.
    if (reason == DLL_PROCESS_DETACH) DisplayWindow::UnregisterWindowClass();
    return TRUE;
}

extern "C" HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    RecordCallTo("MULTDISP_CALL_LOG", "DllGetClassObject");
    *ppv = nullptr;
    if (!SameGuid(clsid, CLSID_MultDisplayStandIn)) return CLASS_E_CLASSNOTAVAILABLE;
    // The factory answers for IUnknown and IClassFactory; for another interface it returns
    // E_NOINTERFACE with *ppv NULL.
    return managerFactory.QueryInterface(riid, ppv);
}

// S_OK lets COM unload the DLL. A manager, a window or an outstanding lock prevents that; a
// pointer to the factory alone does not.
extern "C" HRESULT STDMETHODCALLTYPE DllCanUnloadNow() { return liveObjects == 0 && serverLocks == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT STDMETHODCALLTYPE DllRegisterServer() {
    char path[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(serverInstance, path, MAX_PATH);
    // The length is 0 on failure and MAX_PATH when the path was cut off; a shortened path in
    // InprocServer32 would not lead COM to this DLL.
    if (length == 0 || length >= MAX_PATH) return E_FAIL;
    return WriteRegistryKeys(ServerKeys(path));
}

// A key already gone is no failure: unregistering twice succeeds.
extern "C" HRESULT STDMETHODCALLTYPE DllUnregisterServer() {
    // The key paths come from the ProgID and the class identifier alone, so an empty module path
    // still names the same keys.
    return RemoveRegistryKeys(ServerKeys(""), MissingKey::kIsFine);
}
