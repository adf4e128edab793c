#include "tools/host_side/module_loader.h"

#include "host/guids.h"
#include "tools/host_side/system_message.h"
#include "tools/host_side/wide_path.h"

#include <vector>

namespace {

// The folder of the running program, with its last separator.
std::wstring ProgramFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        // On a buffer that is too small the call returns the buffer's size, not the length needed.
        // Only a result below the size is a whole path, so the loop doubles the buffer, 260 to 520
        // and so on, until that holds.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::wstring();
        if (length < path.size()) break;
        path.resize(path.size() * 2);
    }
    const std::wstring full = path.data();
    return full.substr(0, full.find_last_of(L"\\/") + 1);
}

using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

bool FactoryFromFile(const std::wstring& path, IClassFactory** factory, std::string& error) {
    // Plain LoadLibraryW: the DLL's own imports are then looked for beside the program too.
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        error = Utf8(path) + ": no contest module there (" + SystemMessage(GetLastError()) + ")";
        return false;
    }
    // No FreeLibrary follows, because the factory and the objects it makes run code inside this
    // DLL.
    HMODULE module = LoadLibraryW(path.c_str());
    if (module == nullptr) {
        // Taken before any other call can replace the thread's last error; it is used twice below.
        const DWORD failure = GetLastError();
        // The file itself was found above, so ERROR_MOD_NOT_FOUND here means that a DLL it imports
        // is missing.
        error = Utf8(path) + ": the contest module cannot be loaded (" + SystemMessage(failure) +
                (failure == ERROR_MOD_NOT_FOUND ? "; KARVCORE.dll must be beside the program" : "") + ")";
        return false;
    }
    const auto getClassObject =
        reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
    if (getClassObject == nullptr) {
        error = Utf8(path) + ": not a COM module (no DllGetClassObject)";
        return false;
    }
    // Asking the DLL's own entry point leaves the registry out of it, so an unregistered copy
    // works.
    const HRESULT got = getClassObject(CLSID_TorvaneContest, IID_IClassFactory, reinterpret_cast<void**>(factory));
    if (FAILED(got) || *factory == nullptr) {
        error = Utf8(path) + ": holds no Dravik Torvane contest module (DllGetClassObject " + HresultText(got) + ")";
        return false;
    }
    return true;
}

// Has no lock, and ChosenModuleSource returns a reference to it, so a later choice would change
// the value under a thread still reading it.
ModuleSource chosen;

}  // namespace

void ChooseModuleSource(const ModuleSource& source) { chosen = source; }

const ModuleSource& ChosenModuleSource() { return chosen; }

HRESULT InitializeComForModule() {
    return CoInitializeEx(
        nullptr, chosen.kind == ModuleSource::Kind::kRegistered ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED);
}

bool OpenContestFactory(const ModuleSource& source, IClassFactory** factory, std::string& error, bool& notRegistered) {
    *factory = nullptr;
    notRegistered = false;
    switch (source.kind) {
        case ModuleSource::Kind::kBeside: return FactoryFromFile(ProgramFolder() + L"torvane.dll", factory, error);
        // LoadLibraryW searches a list of folders for a bare file name, while GetFileAttributesW
        // looks in the current folder; a full path makes both mean the same file.
        case ModuleSource::Kind::kFile: return FactoryFromFile(FullPath(Wide(source.file)), factory, error);
        case ModuleSource::Kind::kRegistered: break;
    }
    // This way needs COM initialised on the calling thread.
    const HRESULT found = CoGetClassObject(CLSID_TorvaneContest, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                           reinterpret_cast<void**>(factory));
    if (SUCCEEDED(found) && *factory != nullptr) return true;
    // Only this one failure sets the flag and earns the advice to register; other failures report
    // their code alone.
    notRegistered = found == REGDB_E_CLASSNOTREG;
    error = notRegistered ? "the contest module is not registered (" + HresultText(found) +
                                "); register it with regsvr32 torvane.dll, or leave out --registered to use the "
                                "torvane.dll beside the program"
                          : "the contest module could not be loaded (" + HresultText(found) + ")";
    return false;
}
