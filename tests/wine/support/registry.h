// Reading what registration left in the Wine prefix's registry.
#pragma once

#include "platform/com.h"

#include <string>

// The text of a REG_SZ value (valueName NULL: the key's default value). ERROR_SUCCESS, or the
// registry's error, e.g. ERROR_FILE_NOT_FOUND for a missing key or value; *text is then empty.
LSTATUS ReadRegistryText(HKEY root, const std::string& keyPath, const char* valueName, std::string* text);

// ERROR_SUCCESS when the key exists, else the error of opening it.
LSTATUS OpenRegistryKey(HKEY root, const std::string& keyPath);
