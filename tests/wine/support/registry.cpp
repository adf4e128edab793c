/*
 * Opens a key read-only for one query and closes it again before returning, so the caller gets a
 * status and perhaps text, but no handle to release.
 */
#include "tests/wine/support/registry.h"

LSTATUS ReadRegistryText(HKEY root, const std::string& keyPath, const char* valueName, std::string* text) {
    text->clear();
    char buffer[1024];
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_READ, &key);
    if (status != ERROR_SUCCESS) return status;
    status = RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return status;
    if (type != REG_SZ || size == 0) return ERROR_INVALID_DATA;
    // A stored string may lack its terminating NUL. When present it is counted in size: "abc" with
    // its NUL has size 4, and 3 characters are kept.
    text->assign(buffer, buffer[size - 1] == '\0' ? size - 1 : size);
    return ERROR_SUCCESS;
}

LSTATUS OpenRegistryKey(HKEY root, const std::string& keyPath) {
    HKEY key = nullptr;
    const LSTATUS status = RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_READ, &key);
    if (status == ERROR_SUCCESS) RegCloseKey(key);
    return status;
}
