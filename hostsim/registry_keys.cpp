/*
 * Writes a table of registry keys front to back and deletes it back to front. A failed write calls
 * the remover over the whole table with absent keys tolerated, since the keys after the failing
 * one may not exist yet.
 */
#include "hostsim/registry_keys.h"

namespace {

LSTATUS WriteKey(const RegistryKey& entry) {
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExA(entry.root, entry.path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    for (const RegistryValue& value : entry.values) {
        // REG_SZ data includes its terminating NUL, hence size + 1: "abc" is written as 4 bytes.
        status = RegSetValueExA(key, value.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.text.c_str()),
                                static_cast<DWORD>(value.text.size() + 1));
        if (status != ERROR_SUCCESS) break;
    }
    RegCloseKey(key);
    return status;
}

}  // namespace

HRESULT WriteRegistryKeys(const std::vector<RegistryKey>& keys) {
    for (const RegistryKey& entry : keys) {
        const LSTATUS status = WriteKey(entry);
        if (status != ERROR_SUCCESS) {
            RemoveRegistryKeys(keys, MissingKey::kIsFine);
            return HRESULT_FROM_WIN32(status);
        }
    }
    return S_OK;
}

HRESULT RemoveRegistryKeys(const std::vector<RegistryKey>& keys, MissingKey missing) {
    LSTATUS first = ERROR_SUCCESS;
    // RegDeleteKeyA refuses a key that still has subkeys, so a forward walk would fail on the
    // parents.
    for (auto entry = keys.rbegin(); entry != keys.rend(); ++entry) {
        const LSTATUS status = RegDeleteKeyA(entry->root, entry->path.c_str());
        if (status == ERROR_FILE_NOT_FOUND && missing == MissingKey::kIsFine) continue;
        if (first == ERROR_SUCCESS) first = status;
    }
    // ERROR_SUCCESS converts to S_OK, so success needs no branch of its own.
    return HRESULT_FROM_WIN32(first);
}
