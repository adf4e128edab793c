#include "hostsim/karvcore/contest_registry.h"

#include <string>
#include <vector>

namespace {

struct RegistryValue {
    const char* name;  // NULL: the key's default value
    std::string text;
};

struct RegistryKey {
    HKEY root;
    std::string path;
    std::vector<RegistryValue> values;
};

// Parents before children: written in this order, removed in the reverse one.
std::vector<RegistryKey> ContestKeys(const char* clsidText, const char* displayName, const char* modulePath) {
    const std::string classKey = std::string("CLSID\\") + clsidText;
    return {
        {HKEY_CLASSES_ROOT, classKey, {{nullptr, displayName}}},
        {HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", {{nullptr, modulePath}, {"ThreadingModel", "Apartment"}}},
        {HKEY_LOCAL_MACHINE, std::string("Software\\Karvel\\Contests\\") + clsidText,
         {{"Name", displayName}, {"Module", modulePath}}},
    };
}

LSTATUS WriteKey(const RegistryKey& entry) {
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExA(entry.root, entry.path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    for (const RegistryValue& value : entry.values) {
        status = RegSetValueExA(key, value.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.text.c_str()),
                                static_cast<DWORD>(value.text.size() + 1));
        if (status != ERROR_SUCCESS) break;
    }
    RegCloseKey(key);
    return status;
}

}  // namespace

HRESULT WriteContestRegistration(const char* clsidText, const char* displayName, const char* modulePath) {
    for (const RegistryKey& entry : ContestKeys(clsidText, displayName, modulePath)) {
        const LSTATUS status = WriteKey(entry);
        if (status != ERROR_SUCCESS) {
            RemoveContestRegistration(clsidText);
            return HRESULT_FROM_WIN32(status);
        }
    }
    return S_OK;
}

HRESULT RemoveContestRegistration(const char* clsidText) {
    const std::vector<RegistryKey> keys = ContestKeys(clsidText, "", "");
    LSTATUS first = ERROR_SUCCESS;
    for (auto entry = keys.rbegin(); entry != keys.rend(); ++entry) {
        const LSTATUS status = RegDeleteKeyA(entry->root, entry->path.c_str());
        if (first == ERROR_SUCCESS) first = status;
    }
    return HRESULT_FROM_WIN32(first);
}
