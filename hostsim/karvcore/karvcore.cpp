// A stand-in for Karvel's library KARVCORE.dll, for our tests and host programs. When the
// environment names a file in KARVCORE_CALL_LOG, every call is appended to it, one line each.
#include "host/karvcore.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Holds one reference while not NULL: KarvcoreSetScoreDisplay swaps it, and GetScoreDisplay adds a
// further one for each caller.
IScoreDisplay* hostScoreDisplay = nullptr;

// Does nothing when the variable is unset or empty or the file cannot be opened, so logging does
// not affect the result of the call being recorded.
void Record(const char* format, ...) {
    const char* path = std::getenv("KARVCORE_CALL_LOG");
    if (path == nullptr || *path == '\0') return;
    FILE* log = std::fopen(path, "a");
    if (log == nullptr) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(log, format, args);
    va_end(args);
    std::fputc('\n', log);
    std::fclose(log);
}

// The braced form takes 38 characters, so with its NUL it fits the 40 bytes.
void FormatGuid(const CLSID* clsid, char (&text)[40]) {
    if (clsid == nullptr) {
        std::snprintf(text, sizeof text, "NULL");
        return;
    }
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(clsid->Data1), clsid->Data2, clsid->Data3, clsid->Data4[0],
                  clsid->Data4[1], clsid->Data4[2], clsid->Data4[3], clsid->Data4[4], clsid->Data4[5],
                  clsid->Data4[6], clsid->Data4[7]);
}

}  // namespace

extern "C" {

void WINAPI KarvcoreSetScoreDisplay(IScoreDisplay* display) {
    // The new reference comes first: when the same display is set again and the stored reference
    // is its last, releasing first would delete it.
    if (display != nullptr) display->AddRef();
    if (hostScoreDisplay != nullptr) hostScoreDisplay->Release();
    hostScoreDisplay = display;
}

HRESULT WINAPI GetScoreDisplay(IHostLog* host, IScoreDisplay** display) {
    Record("GetScoreDisplay host=%s display=%s", host ? "set" : "NULL", hostScoreDisplay ? "set" : "NULL");
    *display = hostScoreDisplay;
    // *display is already NULL at this point, so a caller that looks only at the pointer also
    // learns that there is no display.
    if (hostScoreDisplay == nullptr) return E_FAIL;
    hostScoreDisplay->AddRef();
    return S_OK;
}

HRESULT WINAPI RegisterContestModule(HINSTANCE module, const CLSID* clsid, std::int32_t nameStringId) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(module, path, MAX_PATH);
    char guid[40];
    FormatGuid(clsid, guid);
    Record("RegisterContestModule module=%s clsid=%s name=%d", path, guid, static_cast<int>(nameStringId));
    return S_OK;
}

HRESULT WINAPI UnregisterContestModule(const CLSID* clsid) {
    char guid[40];
    FormatGuid(clsid, guid);
    Record("UnregisterContestModule clsid=%s", guid);
    return S_OK;
}

}  // extern "C"
