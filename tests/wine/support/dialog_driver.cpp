/*
 * Works another thread's windows through messages and reads the result back from the controls or
 * from the screen. RunWhileDriving gives the blocking call the current thread and the driver a
 * second one; the other functions are meant for that driver. Sent messages are answered only while
 * the owning thread runs its message loop. Waiting goes through WaitFor, on which the search for a
 * dialog, the check that it is drawn and the wait for a finished screenshot are built.
 */
#include "tests/wine/support/dialog_driver.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace {
constexpr DWORD kPollMs = 20;
// The system's class for dialogs. Message boxes have it too, so WaitForDialog finds both.
const char kDialogClass[] = "#32770";
// Wine maps drive Z: to the Unix root by default, which is how a Windows path can reach this
// program.
const char kImportProgram[] = "Z:\\usr\\bin\\import";

// Lets a Windows program name a file to a Unix one: Wine's own export, absent on Windows.
std::string UnixPath(const std::string& windowsPath) {
    using ToUnix = char*(CDECL*)(LPCWSTR);
    // Looked up at run time, so the program still loads where the export is absent. CaptureScreen
    // then gets an empty path and gives up.
    const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (toUnix == nullptr) return "";
    std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* unixPath = toUnix(wide.c_str());
    if (unixPath == nullptr) return "";
    std::string result = unixPath;
    // Wine allocates the returned name on the process heap and leaves it to the caller to free.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

// Whether the screen shows, inside `area`, both dark pixels (ink) and light ones (a face). An
// area not drawn yet holds only one of them: the face of the parent, or nothing at all.
bool ScreenShowsInkOnFace(const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows have no padding, so the loop below can run over width * height
    // pixels as one array.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bool ink = false, face = false;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY)) {
            const auto* pixels = static_cast<const std::uint32_t*>(bits);
            for (int i = 0; i < width * height && !(ink && face); ++i) {
                const std::uint32_t pixel = pixels[i];
                const unsigned red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
                // The weights add up to 100, so the result stays within 0 to 255. A face of 212,
                // 208, 200 gives (6360 + 12272 + 2200) / 100 = 208 and counts as light; black
                // gives 0 and counts as ink.
                const unsigned luminance = (red * 30 + green * 59 + blue * 11) / 100;
                ink = ink || luminance < 64;
                face = face || luminance > 192;
            }
        }
        // The bitmap must be out of the device context before it can be deleted.
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ink && face;
}

// A PNG ends with its IEND chunk: the file is complete once those bytes are last.
bool IsCompletePng(const std::string& path) {
    static const unsigned char kEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The size test comes first, since a shorter file would put the start of the comparison before
    // the buffer. A file that does not exist yet reads as empty and is simply not complete.
    return bytes.size() > sizeof kEnd && std::memcmp(bytes.data() + bytes.size() - sizeof kEnd, kEnd, sizeof kEnd) == 0;
}
}  // namespace

// The condition is tested before the time, so it is tried at least once even with a bound of 0.
// The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
// 0x20, or 32 ms.
bool WaitFor(const std::function<bool()>& condition, DWORD boundMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start > boundMs) return false;
        Sleep(kPollMs);
    }
}

HWND WaitForDialog(const char* caption, DWORD boundMs) {
    HWND found = nullptr;
    WaitFor(
        [&] {
            found = FindWindowA(kDialogClass, caption);
            return found != nullptr && IsWindowVisible(found);
        },
        boundMs);
    // When the time runs out, found may hold a window that exists but is still hidden, so
    // visibility is tested again.
    return found != nullptr && IsWindowVisible(found) ? found : nullptr;
}

std::string WindowText(HWND window) {
    char text[512] = "";
    // Returns the count without the NUL, at most 511 here; longer text is cut.
    const LRESULT length = SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return std::string(text, static_cast<std::size_t>(length));
}

std::string WindowClass(HWND window) {
    char name[256] = "";
    const int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

HWND FocusOfThread(HWND window) {
    // GetFocus would report only the calling thread's focus, so the owner's state is asked for by
    // thread. The call fails unless cbSize is set.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

void TypeText(HWND control, const std::string& text) {
    // Sent straight to the control, so the focus does not matter and each character is handled
    // before the next. The cast keeps characters above 0x7F from being sign-extended.
    for (const char c : text) SendMessageA(control, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void ClearEdit(HWND control) {
    SendMessageA(control, EM_SETSEL, 0, -1);
    SendMessageA(control, WM_CHAR, VK_BACK, 1);
}

void ClickButton(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

void PressKey(HWND control, WPARAM virtualKey) {
    // The scan code belongs in bits 16 to 23 and the repeat count of 1 in the low bits. For Enter,
    // scan code 0x1C, key down carries 0x001C0001; key up adds bits 30 and 31, was down and now
    // released, giving 0xC01C0001.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(static_cast<UINT>(virtualKey), 0)) << 16;
    PostMessageA(control, WM_KEYDOWN, virtualKey, scan | 1);
    PostMessageA(control, WM_KEYUP, virtualKey, scan | 1 | (1 << 30) | (1u << 31));
}

std::vector<ChildWindow> ChildrenOf(HWND window) {
    std::vector<ChildWindow> children;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back({child, GetDlgCtrlID(child), WindowClass(child), WindowText(child),
                            static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)), IsWindowVisible(child) != FALSE});
    }
    return children;
}

void RunWhileDriving(const std::function<void()>& modal, const std::function<void()>& drive) {
    // Started first, because modal blocks until the driver has ended the window. The join keeps
    // the variables both lambdas capture alive until the driver is done with them.
    std::thread driver(drive);
    modal();
    driver.join();
}

bool WaitUntilDrawn(HWND window, DWORD boundMs) {
    // Painted by the thread that owns the windows before RedrawWindow returns. Wine may hand the
    // pixels to the X server a little later, so the wait below looks at the screen itself.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::vector<HWND> drawn;
    for (const ChildWindow& child : ChildrenOf(window)) {
        // A static without text, such as an empty icon place, may never show ink and would hold up
        // the wait until its bound.
        const bool label = _stricmp(child.className.c_str(), "Static") == 0 && !child.text.empty();
        const bool button = _stricmp(child.className.c_str(), "Button") == 0;
        if (child.visible && (label || button)) drawn.push_back(child.window);
    }
    return WaitFor(
        [&] {
            // Each poll starts again from the first control, so all must show in the same pass. An
            // empty list passes at once.
            for (const HWND child : drawn) {
                RECT area;
                if (!GetWindowRect(child, &area) || !ScreenShowsInkOnFace(area)) return false;
            }
            return true;
        },
        boundMs);
}

bool CaptureScreen(const std::string& path) {
    const std::string unixPath = UnixPath(path);
    if (unixPath.empty()) return false;
    // A complete picture from an earlier run would satisfy the wait below at once.
    DeleteFileA(path.c_str());
    // Wine starts a Unix program without a process to wait for: the finished file is the signal.
    std::string command = std::string(kImportProgram) + " -window root " + unixPath;
    // CreateProcessA needs a writable, NUL-terminated command line.
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    // The handles can be null for a Unix program, so each is tested before it is closed.
    if (process.hThread != nullptr) CloseHandle(process.hThread);
    if (process.hProcess != nullptr) CloseHandle(process.hProcess);
    return WaitFor([&] { return IsCompletePng(path); });
}
