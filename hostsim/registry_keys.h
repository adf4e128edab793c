// A stand-in's registration as one table of registry keys, parents before children: written in
// that order and removed in the reverse one, so that removal takes away exactly what was written.
#pragma once

#include "platform/com.h"

#include <string>
#include <vector>

struct RegistryValue {
    const char* name;  // NULL: the key's default value
    std::string text;  // written as REG_SZ
};

struct RegistryKey {
    HKEY root;
    std::string path;
    std::vector<RegistryValue> values;
};

// Creates every key and sets its values. S_OK, or the first registry error as an HRESULT; after an
// error every key of the table is removed again, so nothing half-written is left behind.
HRESULT WriteRegistryKeys(const std::vector<RegistryKey>& keys);

// Whether removing a key that is not there is a failure.
enum class MissingKey { kFails, kIsFine };

// Deletes every key, children first; a failure does not stop the others from going. S_OK, or the
// first failure as an HRESULT.
HRESULT RemoveRegistryKeys(const std::vector<RegistryKey>& keys, MissingKey missing);
