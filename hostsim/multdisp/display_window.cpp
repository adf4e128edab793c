/*
 * Shows a source's items in a list box that fills a top-level frame window. Create makes both
 * windows with the frame hidden, and Raise shows it. The item count and the source may arrive in
 * either order, because setting either one lists everything again; UpdateItem then refreshes a
 * single line. Text and worked state are asked of the source each time a line is built.
 */
#include "hostsim/multdisp/display_window.h"

#include "hostsim/call_log.h"
#include "hostsim/multdisp/server_state.h"

#include <new>
#include <string>

namespace {

const char kFrameClass[] = "KarvelMultDisplay";
constexpr int kListId = 1;

LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // The low and high words of lParam are the new client width and height, so the list box
        // keeps filling the frame. Before the list box exists, GetDlgItem gives NULL and
        // MoveWindow simply fails.
        case WM_SIZE: MoveWindow(GetDlgItem(frame, kListId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
        case WM_CLOSE:  // the window object owns the window: closing only hides it
            // The default handling of WM_CLOSE would destroy the window and leave the object's
            // frame handle stale.
            ShowWindow(frame, SW_HIDE);
            return 0;
        default: return DefWindowProcA(frame, message, wParam, lParam);
    }
}

bool RegisterFrameClass() {
    WNDCLASSA frameClass = {};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = serverInstance;
    frameClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    frameClass.lpszClassName = kFrameClass;
    // Create comes through here for each window, so a class registered earlier counts as success.
    return RegisterClassA(&frameClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

DisplayWindow* DisplayWindow::Create() {
    if (!RegisterFrameClass()) return nullptr;
    DisplayWindow* window = new (std::nothrow) DisplayWindow();
    if (window == nullptr) return nullptr;
    window->frame = CreateWindowExA(0, kFrameClass, "", WS_OVERLAPPEDWINDOW, 40, 40, 240, 320, nullptr, nullptr,
                                    serverInstance, nullptr);
    if (window->frame != nullptr) {
        RECT client;
        GetClientRect(window->frame, &client);
        window->list =
            CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, 0,
                            0, client.right, client.bottom, window->frame,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), serverInstance, nullptr);
        SendMessageA(window->list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    }
    // list is still NULL if either window could not be made. Release then drops the only
    // reference, and the destructor destroys the frame if there is one.
    if (window->list == nullptr) {
        window->Release();
        return nullptr;
    }
    return window;
}

void DisplayWindow::UnregisterWindowClass() { UnregisterClassA(kFrameClass, serverInstance); }

DisplayWindow::DisplayWindow() : SingleInterfaceObject(1) { ++liveObjects; }

DisplayWindow::~DisplayWindow() {
    if (source != nullptr) source->Release();
    // Destroying the frame takes its child list box along. DestroyWindow works only on the thread
    // that created the window, so the last Release has to come from that thread.
    if (frame != nullptr) DestroyWindow(frame);
    RecordCallTo("MULTDISP_CALL_LOG", "window destroyed");
    --liveObjects;
}

HRESULT STDMETHODCALLTYPE DisplayWindow::SetTitle(const char* title) {
    RecordCallTo("MULTDISP_CALL_LOG", "SetTitle(%s)", title != nullptr ? title : "NULL");
    SetWindowTextA(frame, title != nullptr ? title : "");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DisplayWindow::SetItemCount(std::int32_t count) {
    // The upper half is dropped: 0x10003 lists 3 items. 0xFFFF becomes -1, for which ListAllItems
    // adds no line and UpdateItem refuses each index.
    itemCount = static_cast<std::int16_t>(count);  // a 16-bit count in the low half
    RecordCallTo("MULTDISP_CALL_LOG", "SetItemCount(%d)", itemCount);
    ListAllItems();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DisplayWindow::Slot5(std::uint32_t value) {
    RecordCallTo("MULTDISP_CALL_LOG", "Slot5(%lu)", static_cast<unsigned long>(value));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DisplayWindow::SetSource(IMultDisplaySource* newSource) {
    RecordCallTo("MULTDISP_CALL_LOG", newSource != nullptr ? "SetSource" : "SetSource(NULL)");
    // Add before release, or setting the same source again could delete it in between.
    if (newSource != nullptr) newSource->AddRef();
    if (source != nullptr) source->Release();
    source = newSource;
    ListAllItems();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DisplayWindow::Slot7() {
    RecordCallTo("MULTDISP_CALL_LOG", "Slot7");
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE DisplayWindow::UpdateItem(std::int32_t index) {
    RecordCallTo("MULTDISP_CALL_LOG", "UpdateItem(%ld)", static_cast<long>(index));
    // Limits the replacement to lines that exist: with 3 items, only 0 to 2 pass.
    if (index < 0 || index >= itemCount) return E_INVALIDARG;
    ListItem(index, true);
    return S_OK;
}

void DisplayWindow::Raise() {
    ShowWindow(frame, SW_SHOWNORMAL);
    SetForegroundWindow(frame);
    UpdateWindow(frame);
}

void DisplayWindow::ListItem(int index, bool replace) {
    const char* text = "";
    bool worked = false;
    if (source != nullptr) {
        if (FAILED(source->GetItemText(index, &text)) || text == nullptr) text = "";
        worked = source->GetItemState(index, 0) == S_OK;
    }
    // An empty text stays an empty line instead of showing as a bare pair of brackets.
    const std::string line = worked || *text == '\0' ? text : "[" + std::string(text) + "]";
    // Deleting first lets the new line take the old one's index, so the lines after it keep their
    // places.
    if (replace) SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.c_str()));
}

void DisplayWindow::ListAllItems() {
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // Ascending order matters: each insertion lands at the current end of the emptied list, where
    // line and item index agree.
    for (int index = 0; index < itemCount; ++index) ListItem(index, false);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not repaint what changed meanwhile, so the whole list is
    // invalidated.
    InvalidateRect(list, nullptr, TRUE);
}
