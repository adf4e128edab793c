/*
 * Keeps this thread's messages flowing until the process has no visible window left, and tells
 * whether the multiplier display is registered.
 */
#include "tools/score-log/mult_display_wait.h"

#include "platform/com.h"

namespace {

BOOL CALLBACK FindVisibleWindowOfProcess(HWND window, LPARAM found) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    // FALSE ends the enumeration: one window is enough.
    return FALSE;
}

}  // namespace

void RunUntilWindowsClosed() {
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        bool open = false;
        EnumWindows(FindVisibleWindowOfProcess, reinterpret_cast<LPARAM>(&open));
        if (!open) return;
        // The 250 ms limit has the windows checked again even when no message arrives to wake the
        // thread.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 250, QS_ALLINPUT);
    }
}

bool MultDisplayRegistered() {
    CLSID server{};
    return SUCCEEDED(CLSIDFromProgID(L"karvel.multdisp", &server));
}
