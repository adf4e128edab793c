/*
 * Replaces three Win32 calls: strings are looked up in kStringTable, message boxes are appended to
 * a list, and formatting goes through vsnprintf. The hidden ids and the recorded boxes last as
 * long as the process, so one test's state reaches the next unless Reset runs between them.
 */
#include "user.h"

#include "resources/strings.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace native_user {
namespace {
// A function-local static is built on first use, so callers in other static initializers find it
// ready.
std::vector<UINT>& Hidden() {
    static std::vector<UINT> hidden;
    return hidden;
}
}  // namespace

std::vector<MessageBoxCall>& MessageBoxes() {
    static std::vector<MessageBoxCall> calls;
    return calls;
}

void HideString(UINT id) { Hidden().push_back(id); }

void Reset() {
    Hidden().clear();
    MessageBoxes().clear();
}

}  // namespace native_user

int WINAPI LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) return 0;
    const auto& hidden = native_user::Hidden();
    const char* text = nullptr;
    if (std::find(hidden.begin(), hidden.end(), id) == hidden.end()) {
        for (const auto& entry : kStringTable)
            if (entry.id == id) text = entry.text;
    }
    if (text == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    // Like the Windows call: copy what fits, always end with a NUL, return the characters copied.
    const int length = static_cast<int>(std::min<std::size_t>(std::strlen(text), bufferSize - 1));
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return length;
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    // Null texts are stored as empty ones, because a std::string cannot be built from a null
    // pointer.
    native_user::MessageBoxes().push_back({owner, text ? text : "", caption ? caption : "", type});
    return IDOK;
}

int WINAPI wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, 1024, format, args);
    va_end(args);
    // vsnprintf returns the length the full text would have had; a 1500-character result is
    // reported as the 1023 actually stored.
    return written < 0 ? 0 : std::min(written, 1023);
}
