// Where a program takes the contest module from. By default the torvane.dll beside the program,
// loaded by its full path, so that a folder unzipped anywhere runs with nothing registered (the
// KARVCORE.dll beside the program is found as the DLL loads); or another file named; or the
// registered class, created by its CLSID as Karvel creates it.
#pragma once

#include "platform/com.h"

#include <string>

struct ModuleSource {
    enum class Kind { kBeside, kFile, kRegistered };
    Kind kind = Kind::kBeside;
    std::string file;  // kFile: the DLL's path
};

// The program's choice, made once from its command line before a module is opened (by any of its
// threads); the torvane.dll beside the program until then.
void ChooseModuleSource(const ModuleSource& source);
const ModuleSource& ChosenModuleSource();

// COM on the calling thread, in the apartment the chosen module needs: a registered module is looked
// up through COM, and its class (Apartment) wants a single-threaded apartment; a module loaded from
// its file is called directly, for which the multithreaded apartment serves, which costs nothing
// to join (a single-threaded one took 15 ms under Wine: it makes a window). Pair with
// CoUninitialize. For a program that opens no window.
HRESULT InitializeComForModule();

// The contest object's class factory in `factory` (a reference the caller releases). A DLL loaded
// here stays loaded for the life of the process. False with `error` set, saying what to do;
// `notRegistered` tells a class not registered apart (kRegistered only).
bool OpenContestFactory(const ModuleSource& source, IClassFactory** factory, std::string& error, bool& notRegistered);
