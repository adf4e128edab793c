// A stand-in for Karvel's library KARVCORE.dll, for our tests and host programs. Registration
// writes what a host needs to find and create the module (contest_registry.h). Two environment
// variables serve the tests: KARVCORE_CALL_LOG names a file to which every call is appended, one
// line each; KARVCORE_FAIL=1 makes registration and unregistration fail with E_FAIL, touching
// nothing, as a broken host library would.
#include "host/karvcore.h"
#include "hostsim/call_log.h"
#include "hostsim/karvcore/contest_registry.h"

#include <cstdio>
#include <cstring>

namespace {

IScoreDisplay* hostScoreDisplay = nullptr;

// Read from the process environment itself, so a value set by SetEnvironmentVariable counts too.
bool ReadEnvironment(const char* name, char* value, DWORD size) {
    const DWORD length = GetEnvironmentVariableA(name, value, size);
    return length > 0 && length < size;
}

bool FailureRequested() {
    char value[8];
    return ReadEnvironment("KARVCORE_FAIL", value, sizeof value) && std::strcmp(value, "0") != 0;
}

HRESULT LastError() {
    const DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

// The registry form of a class identifier, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
void FormatGuid(const CLSID* clsid, char (&text)[40]) {
    if (clsid == nullptr) {
        std::snprintf(text, sizeof text, "NULL");
        return;
    }
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(clsid->Data1), clsid->Data2, clsid->Data3, clsid->Data4[0],
                  clsid->Data4[1], clsid->Data4[2], clsid->Data4[3], clsid->Data4[4], clsid->Data4[5], clsid->Data4[6],
                  clsid->Data4[7]);
}

}  // namespace

extern "C" {

void KarvcoreSetScoreDisplay(IScoreDisplay* display) {
    if (display != nullptr) display->AddRef();
    if (hostScoreDisplay != nullptr) hostScoreDisplay->Release();
    hostScoreDisplay = display;
}

HRESULT WINAPI GetScoreDisplay(IHostLog* host, IScoreDisplay** display) {
    RecordCallTo("KARVCORE_CALL_LOG", "GetScoreDisplay host=%s display=%s", host ? "set" : "NULL",
                 hostScoreDisplay ? "set" : "NULL");
    *display = hostScoreDisplay;
    if (hostScoreDisplay == nullptr) return E_FAIL;
    hostScoreDisplay->AddRef();
    return S_OK;
}

HRESULT WINAPI RegisterContestModule(HINSTANCE module, const CLSID* clsid, std::int32_t nameStringId) {
    char path[MAX_PATH] = "";
    const DWORD pathLength = GetModuleFileNameA(module, path, MAX_PATH);
    char guid[40];
    FormatGuid(clsid, guid);
    RecordCallTo("KARVCORE_CALL_LOG", "RegisterContestModule module=%s clsid=%s name=%d", path, guid,
                 static_cast<int>(nameStringId));

    if (FailureRequested()) return E_FAIL;
    if (clsid == nullptr) return E_INVALIDARG;
    if (pathLength == 0 || pathLength >= MAX_PATH) return LastError();
    // The contest's display name comes from the module's own string table.
    char name[256] = "";
    if (LoadStringA(module, static_cast<UINT>(nameStringId), name, sizeof name) <= 0) return LastError();
    return WriteContestRegistration(guid, name, path);
}

HRESULT WINAPI UnregisterContestModule(const CLSID* clsid) {
    char guid[40];
    FormatGuid(clsid, guid);
    RecordCallTo("KARVCORE_CALL_LOG", "UnregisterContestModule clsid=%s", guid);

    if (FailureRequested()) return E_FAIL;
    if (clsid == nullptr) return E_INVALIDARG;
    return RemoveContestRegistration(guid);
}

}  // extern "C"
