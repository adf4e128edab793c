/*
 * Loads torvane.dll and looks up its exports once, in the constructor; the other methods work from
 * the stored handle and pointers. A failed load or look-up leaves null pointers, which Loaded()
 * reports.
 */
#include "tests/wine/support/torvane_dll.h"

#include "host/guids.h"

namespace {
template <class Function>
Function Export(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
}  // namespace

TorvaneDll::TorvaneDll() : module(LoadLibraryA("torvane.dll")) {
    if (module == nullptr) return;
    getClassObject = Export<GetClassObjectFunction>(module, "DllGetClassObject");
    canUnloadNow = Export<NoArgumentFunction>(module, "DllCanUnloadNow");
    registerServer = Export<NoArgumentFunction>(module, "DllRegisterServer");
    unregisterServer = Export<NoArgumentFunction>(module, "DllUnregisterServer");
}

TorvaneDll::~TorvaneDll() {
    // Factories and objects obtained from the module must be released before this, since their
    // code lives in it.
    if (module != nullptr) FreeLibrary(module);
}

bool TorvaneDll::Loaded() const {
    return module != nullptr && getClassObject != nullptr && canUnloadNow != nullptr && registerServer != nullptr &&
           unregisterServer != nullptr;
}

std::string TorvaneDll::Path() const {
    char path[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    // GetModuleFileNameA returns 0 on failure and MAX_PATH when the path was cut short; both give
    // an empty string, not a partial path.
    return std::string(path, length < MAX_PATH ? length : 0);
}

IClassFactory* TorvaneDll::Factory() const {
    void* factory = nullptr;
    if (getClassObject == nullptr || FAILED(getClassObject(CLSID_TorvaneContest, IID_IClassFactory, &factory))) {
        return nullptr;
    }
    return static_cast<IClassFactory*>(factory);
}
