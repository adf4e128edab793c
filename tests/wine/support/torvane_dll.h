// torvane.dll loaded the way Karvel loads it: by LoadLibrary from the test's working directory
// (the bin dir, beside KARVCORE.dll), reached only through its four exports.
#pragma once

#include "platform/com.h"

#include <string>

class TorvaneDll {
public:
    using GetClassObjectFunction = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    using NoArgumentFunction = HRESULT(STDAPICALLTYPE*)();

    TorvaneDll();   // check Loaded() before use
    ~TorvaneDll();  // FreeLibrary
    TorvaneDll(const TorvaneDll&) = delete;
    TorvaneDll& operator=(const TorvaneDll&) = delete;

    // The module and all four exports were found.
    bool Loaded() const;
    // The full path Windows loaded the module from.
    std::string Path() const;
    // A factory for CLSID_TorvaneContest that the caller releases, or NULL.
    IClassFactory* Factory() const;

    HMODULE module = nullptr;
    GetClassObjectFunction getClassObject = nullptr;
    NoArgumentFunction canUnloadNow = nullptr;
    NoArgumentFunction registerServer = nullptr;
    NoArgumentFunction unregisterServer = nullptr;
};
