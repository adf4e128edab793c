// The multiplier display through the real COM runtime: regsvr32 registers the stand-in display
// server, the contest object finds it by its ProgID alone, and the server's real window lists
// the call signs it reads back through the contest's source. The stand-in records every call it
// receives in MULTDISP_CALL_LOG; a screenshot of the window is kept as a test artefact.
#include "host/contest_interfaces.h"
#include "host/guids.h"
#include "tests/support/hresult.h"
#include "tests/wine/support/process.h"
#include "tests/wine/support/registry.h"
#include "tests/wine/support/test_files.h"
#include "tests/wine/support/torvane_dll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const char kServerClsid[] = "{B37C512F-CF54-4A94-BFF6-BA236FDBA8D5}";
const char kWindowClass[] = "KarvelMultDisplay";
const char kWindowTitle[] = "Callsigns";
constexpr int kListId = 1;
// Only there so that a window that never comes fails the test instead of hanging it.
constexpr DWORD kWindowBoundMs = 30 * 1000;

std::string FullPath(const char* relative) {
    char path[MAX_PATH] = "";
    const DWORD length = GetFullPathNameA(relative, MAX_PATH, path, nullptr);
    return length > 0 && length < MAX_PATH ? path : relative;
}

// The Unix name of a Windows path, through Wine's own mapping of drives.
std::string UnixPath(const std::string& windowsPath) {
    using ToUnix = char*(CDECL*)(const WCHAR*);
    const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (toUnix == nullptr) return "";
    WCHAR wide[MAX_PATH];
    if (MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH) == 0) return "";
    char* unixName = toUnix(wide);
    if (unixName == nullptr) return "";
    std::string result = unixName;
    HeapFree(GetProcessHeap(), 0, unixName);
    return result;
}

// Handles what is queued for this thread's windows, including painting.
void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Pumps messages for `ms`: Wine copies a window's drawing to the X display from the message loop.
void PumpMessagesFor(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        PumpMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    PumpMessages();
}

// The display's top-level window once it is visible, or NULL after a generous bound.
HWND WaitForVisibleDisplay() {
    const DWORD start = GetTickCount();
    for (;;) {
        PumpMessages();
        HWND window = FindWindowA(kWindowClass, kWindowTitle);
        if (window != nullptr && IsWindowVisible(window)) return window;
        if (GetTickCount() - start > kWindowBoundMs) return nullptr;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

// True once `path` holds a whole PNG (it ends with the IEND chunk), false after a generous
// bound: a Unix program started through start.exe runs on after start.exe has returned.
bool WaitForCompletePng(const std::string& path) {
    static const unsigned char kEnd[] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    const DWORD start = GetTickCount();
    for (;;) {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            unsigned char tail[sizeof kEnd] = {};
            DWORD read = 0;
            const bool whole =
                SetFilePointer(file, -static_cast<LONG>(sizeof tail), nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
                ReadFile(file, tail, sizeof tail, &read, nullptr) && read == sizeof tail &&
                std::memcmp(tail, kEnd, sizeof kEnd) == 0;
            CloseHandle(file);
            if (whole) return true;
        }
        if (GetTickCount() - start > kWindowBoundMs) return false;
        PumpMessagesFor(100);
    }
}

Lines ListedLines(HWND display) {
    HWND list = GetDlgItem(display, kListId);
    Lines lines;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[64] = "";
        if (SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < static_cast<LRESULT>(sizeof text)) {
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        }
        lines.push_back(text);
    }
    return lines;
}

// A logged QSO with an exchange buffer of its own, in the layout the module defaults to.
struct LoggedQso {
    explicit LoggedQso(const char* call) {
        std::memset(&record, 0, sizeof record);
        std::memset(exchange, 0, sizeof exchange);
        record.exchange = exchange;
        record.band = 2;
        std::strncpy(record.callSign, call, kCallSignSize - 1);
        record.status = kCountedStatus;
    }
    QsoRecord record;
    char exchange[kExchangeExtent];
};

// Registers the stand-in display server for its lifetime, as an installer would.
class RegisteredDisplayServer {
public:
    RegisteredDisplayServer() : dllPath(FullPath("multdisp.dll")) { result = Regsvr32("/s"); }
    ~RegisteredDisplayServer() { Regsvr32("/u /s"); }
    RegisteredDisplayServer(const RegisteredDisplayServer&) = delete;
    RegisteredDisplayServer& operator=(const RegisteredDisplayServer&) = delete;

    DWORD Regsvr32(const char* flags) const {
        return RunProgram(std::string("regsvr32.exe ") + flags + " \"" + dllPath + "\"");
    }

    const std::string dllPath;
    DWORD result;
};

class MultDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = TestFilePath("multdisp-calls.log");
        DeleteFileA(log.c_str());
        SetEnvironmentVariableA("MULTDISP_CALL_LOG", log.c_str());
        ASSERT_HR(S_OK, CoInitialize(nullptr));
        initialized = true;
    }
    void TearDown() override {
        SetEnvironmentVariableA("MULTDISP_CALL_LOG", nullptr);
        if (initialized) CoUninitialize();
    }

    // The calls recorded since the last look.
    Lines NewCalls() {
        const Lines all = ReadLines(log);
        Lines fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }

    std::string log;
    size_t seen = 0;
    bool initialized = false;
};

TEST_F(MultDisplayTest, RegistrationNamesTheServerByItsProgIdAndUnregistrationTakesItAway) {
    std::string text;
    {
        RegisteredDisplayServer server;
        ASSERT_EQ(server.result, 0u) << "regsvr32 /s multdisp.dll";
        const std::string classKey = std::string("CLSID\\") + kServerClsid;
        struct Value {
            std::string key;
            const char* name;
            std::string expected;
        } values[] = {
            {"karvel.multdisp\\CLSID", nullptr, kServerClsid},
            {classKey + "\\InprocServer32", nullptr, server.dllPath},
            {classKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
            {classKey + "\\ProgID", nullptr, "karvel.multdisp"},
        };
        for (const Value& value : values) {
            EXPECT_EQ(ReadRegistryText(HKEY_CLASSES_ROOT, value.key, value.name, &text), ERROR_SUCCESS) << value.key;
            EXPECT_STRCASEEQ(text.c_str(), value.expected.c_str()) << value.key;
        }
        CLSID found = {};
        EXPECT_HR(S_OK, CLSIDFromProgID(L"karvel.multdisp", &found));
        LPOLESTR foundText = nullptr;
        ASSERT_HR(S_OK, StringFromCLSID(found, &foundText));
        char narrow[64] = "";
        WideCharToMultiByte(CP_ACP, 0, foundText, -1, narrow, sizeof narrow, nullptr, nullptr);
        CoTaskMemFree(foundText);
        EXPECT_STREQ(narrow, kServerClsid);
    }
    EXPECT_EQ(OpenRegistryKey(HKEY_CLASSES_ROOT, "karvel.multdisp"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenRegistryKey(HKEY_CLASSES_ROOT, std::string("CLSID\\") + kServerClsid), ERROR_FILE_NOT_FOUND);
    CLSID gone = {};
    const HRESULT hr = CLSIDFromProgID(L"karvel.multdisp", &gone);
    EXPECT_TRUE(FAILED(hr)) << Hr{hr};
}

TEST_F(MultDisplayTest, ContestOpensTheRegisteredServerAndFeedsItsWindow) {
    RegisteredDisplayServer server;
    ASSERT_EQ(server.result, 0u) << "regsvr32 /s multdisp.dll";

    TorvaneDll dll;
    ASSERT_TRUE(dll.Loaded());
    IClassFactory* factory = dll.Factory();
    ASSERT_NE(factory, nullptr);
    void* object = nullptr;
    ASSERT_HR(S_OK, factory->CreateInstance(nullptr, IID_IContest, &object));
    factory->Release();
    IContest* contest = static_cast<IContest*>(object);
    contest->AttachHost(nullptr);
    contest->ResetScore();

    std::vector<std::unique_ptr<LoggedQso>> qsos;
    auto work = [&](const char* call) {
        qsos.push_back(std::make_unique<LoggedQso>(call));
        EXPECT_HR(S_OK, contest->AddQso(&qsos.back()->record));
        return &qsos.back()->record;
    };
    QsoRecord* w1aw = work("W1AW");
    work("K9XYZ");
    work("DL1ABC");

    EXPECT_HR(S_OK, contest->ShowMultDisplay(0));
    // Only the ProgID led here: the test never names the stand-in's class.
    EXPECT_EQ(NewCalls(), (Lines{"DllGetClassObject", "CreateInstance(IID_IMultDisplayManager)",
                                 "CreateDisplay(1,0,IID_IMultDisplayWindow)", "SetTitle(Callsigns)", "SetItemCount(3)",
                                 "Slot5(1)", "SetSource", "Slot4"}));

    work("G4ABC");  // sorts in at index 1
    work("K9XYZ");  // no new multiplier
    EXPECT_HR(S_OK, contest->RemoveQso(w1aw));
    EXPECT_HR(S_OK, contest->ShowMultDisplay(0));
    EXPECT_EQ(NewCalls(), (Lines{"SetItemCount(4)", "UpdateItem(1)", "UpdateItem(3)", "Slot4"}));

    HWND display = WaitForVisibleDisplay();
    ASSERT_NE(display, nullptr) << "no visible window titled Callsigns";
    EXPECT_EQ(ListedLines(display), (Lines{"DL1ABC", "G4ABC", "K9XYZ", "[W1AW]"}))
        << "worked calls as they are, a call without QSOs in brackets";

    // The screenshot shows the window as a person would see it.
    CreateDirectoryA("..\\artifacts", nullptr);
    const std::string shot = FullPath("..\\artifacts\\mult-display.png");
    DeleteFileA(shot.c_str());
    const std::string unixShot = UnixPath(shot);
    ASSERT_FALSE(unixShot.empty()) << "no Unix name for " << shot;
    PumpMessagesFor(500);
    EXPECT_EQ(RunProgram("start.exe /unix /usr/bin/import -window root \"" + unixShot + "\""), 0u);
    EXPECT_TRUE(WaitForCompletePng(shot)) << "no screenshot at " << shot;

    EXPECT_EQ(contest->Release(), 0u);
    EXPECT_EQ(NewCalls(), (Lines{"manager destroyed", "window destroyed"}))
        << "the window outlives the manager's reference, then goes with the contest's";
    EXPECT_EQ(FindWindowA(kWindowClass, kWindowTitle), nullptr) << "the window is gone";
    EXPECT_HR(S_OK, dll.canUnloadNow());
}

}  // namespace
