// The system's own words for a failure, as people read them in our messages.
#pragma once

#include "platform/com.h"

#include <string>

// The text for a Windows error code, such as "Access denied" or "There is not enough space on the
// disk"; "Windows error N" for a code the system has no text for.
std::string SystemMessage(unsigned long error);

// An HRESULT as our messages quote it: "0x80040154".
std::string HresultText(HRESULT result);
