/*
 * Puts Windows error numbers into words for messages: the system's own wording as UTF-8, or the
 * bare number when there is none.
 */
#include "tools/host_side/system_message.h"

#include "platform/com.h"
#include "tools/host_side/wide_path.h"

#include <cstdio>

std::string SystemMessage(unsigned long error) {
    wchar_t text[512] = L"";
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text / sizeof text[0], nullptr);
    // FormatMessageW returns 0 when it fails, so the string is empty here and the numbered
    // fallback below is used.
    std::string message = Utf8(std::wstring(text, length));
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == '.' || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "Windows error " + std::to_string(error) : message;
}

std::string HresultText(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}
