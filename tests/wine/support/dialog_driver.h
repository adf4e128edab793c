// Drives a modal window of the test's main thread from a second thread, as an operator would:
// find it by caption, type into its controls, press its buttons and keys, read what it shows.
// Every wait polls a condition within a generous bound; none is a fixed sleep.
#pragma once

#include "platform/com.h"

#include <functional>
#include <string>
#include <vector>

// Far beyond what a window needs to appear on a loaded machine.
constexpr DWORD kWindowBoundMs = 60 * 1000;

// Polls `condition` until it holds or `boundMs` has passed; whether it held.
bool WaitFor(const std::function<bool()>& condition, DWORD boundMs = kWindowBoundMs);

// The visible top-level dialog-class window with this caption, or NULL if none came in time.
HWND WaitForDialog(const char* caption, DWORD boundMs = kWindowBoundMs);

// The window's text (WM_GETTEXT) and its class name.
std::string WindowText(HWND window);
std::string WindowClass(HWND window);

// The window that has the keyboard focus in the thread that owns `window`.
HWND FocusOfThread(HWND window);

// One WM_CHAR per character, as typed.
void TypeText(HWND control, const std::string& text);
// Selects the whole text of an edit control, then types a backspace over it.
void ClearEdit(HWND control);
// Presses the button (BM_CLICK).
void ClickButton(HWND button);
// A key pressed and released on `control`, posted to its thread's queue, so that the message
// loop that owns it (a dialog manager) sees the key as a real one.
void PressKey(HWND control, WPARAM virtualKey);

struct ChildWindow {
    HWND window;
    int id;
    std::string className;
    std::string text;
    DWORD style;
    bool visible;
};

// The window's direct children, in Z order.
std::vector<ChildWindow> ChildrenOf(HWND window);

// Runs `drive` on a second thread while `modal` runs on this one; returns when both are done.
void RunWhileDriving(const std::function<void()>& modal, const std::function<void()>& drive);

// Paints `window` and its children now, through the thread that owns them, then waits until the
// screen shows each of its visible static texts and buttons: pixels of ink (text, frame) and of
// face in each one's rectangle, read back from the screen. Whether all of them showed in time.
bool WaitUntilDrawn(HWND window, DWORD boundMs = kWindowBoundMs);

// A PNG of the whole X screen at the Windows path `path`, taken with the Unix program import.
// Whether a complete PNG appeared there in time.
bool CaptureScreen(const std::string& path);
