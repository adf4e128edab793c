// The few user-interface calls that the portable code makes, for the native build.
// Strings come from the same table that the Windows resource script compiles; message boxes
// are recorded instead of shown, so tests can see what the operator would have seen.
#pragma once

#include "win_types.h"

#include <string>
#include <vector>

constexpr UINT MB_OK = 0x00000000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize);
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Formats as printf does, into at most 1024 bytes, as the Windows function does.
int WINAPI wsprintfA(LPSTR buffer, LPCSTR format, ...);

namespace native_user {

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// Every MessageBoxA since the last Clear, in order.
std::vector<MessageBoxCall>& MessageBoxes();

// Makes LoadStringA find nothing for `id` until the next Reset, as with a stripped resource.
void HideString(UINT id);
void Reset();

}  // namespace native_user
