/*
 * Builds one list of registry keys for a contest, its COM class with in-process server and its
 * entry under Karvel's contests, and uses that list both to write and to remove the registration.
 */
#include "hostsim/karvcore/contest_registry.h"

#include "hostsim/registry_keys.h"

#include <string>
#include <vector>

namespace {

std::vector<RegistryKey> ContestKeys(const char* clsidText, const char* displayName, const char* modulePath) {
    const std::string classKey = std::string("CLSID\\") + clsidText;
    return {
        {HKEY_CLASSES_ROOT, classKey, {{nullptr, displayName}}},
        {HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", {{nullptr, modulePath}, {"ThreadingModel", "Apartment"}}},
        {HKEY_LOCAL_MACHINE,
         std::string("Software\\Karvel\\Contests\\") + clsidText,
         {{"Name", displayName}, {"Module", modulePath}}},
    };
}

}  // namespace

HRESULT WriteContestRegistration(const char* clsidText, const char* displayName, const char* modulePath) {
    return WriteRegistryKeys(ContestKeys(clsidText, displayName, modulePath));
}

HRESULT RemoveContestRegistration(const char* clsidText) {
    // Only clsidText enters the key paths; the name and module path fill values alone, so they are
    // left empty here.
    return RemoveRegistryKeys(ContestKeys(clsidText, "", ""), MissingKey::kFails);
}
