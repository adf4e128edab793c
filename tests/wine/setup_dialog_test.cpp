// The operator setup as the operator meets it: the real dialog 104 of torvane.dll, opened by
// RunSetup on this thread and driven from a second one, and the warning of ValidateSetup.
#include "host/contest_interfaces.h"
#include "host/guids.h"
#include "tests/support/default_stream.h"
#include "tests/support/hresult.h"
#include "tests/support/vtable_call.h"
#include "tests/wine/support/dialog_driver.h"
#include "tests/wine/support/docfile.h"
#include "tests/wine/support/torvane_dll.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>

namespace {

// The window title is the only thing the driver searches by, so it must match the dialog's caption
// to the letter.
const char kCaption[] = "Dravik Torvane Setup";
const wchar_t kStream[] = L"Torvane";
constexpr int kNameControl = 1003, kNumberControl = 1004;
// RunSetup is called through CallSlot by this number, so a change in the order of the interface's
// methods must be followed here.
constexpr int kRunSetupSlot = 9;

// The operator's two fields as the module's stream holds them.
struct OperatorFields {
    std::string name;
    std::string number;
};

class SetupDialog : public ::testing::Test {
protected:
    // Each ASSERT leaves SetUp at the first failure. The pointers not reached yet stay null, and
    // gtest still runs TearDown, which tests each one before releasing it.
    void SetUp() override {
        ASSERT_HR(S_OK, CoInitialize(nullptr));
        ASSERT_TRUE(dll.Loaded()) << "torvane.dll or one of its exports not found";
        IClassFactory* factory = dll.Factory();
        ASSERT_NE(factory, nullptr);
        void* object = nullptr;
        const HRESULT created = factory->CreateInstance(nullptr, IID_IContest, &object);
        // Released before the result is checked, because the ASSERT below would return and leave
        // the factory's reference behind.
        factory->Release();
        ASSERT_HR(S_OK, created);
        contest = static_cast<IContest*>(object);
        ASSERT_HR(S_OK, contest->QueryInterface(IID_IContestReport, reinterpret_cast<void**>(&report)));
        ASSERT_HR(S_OK, contest->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)));
        // Every test starts with the name SAM and an empty number unless it loads something else.
        LoadFields("SAM", "");
    }
    void TearDown() override {
        if (persist != nullptr) persist->Release();
        if (report != nullptr) report->Release();
        if (contest != nullptr) {
            // The other two interfaces are released first, so this is the last reference the
            // fixture holds. A count other than 0 means that a call in the test left a reference
            // behind.
            EXPECT_EQ(contest->Release(), 0u);
        }
        CoUninitialize();
    }

    // Gives the module these fields the way a log file does: a stream "Torvane" loaded from storage.
    void LoadFields(const char* name, const char* number) {
        const Bytes stream = DefaultStreamWith(name, number);
        HRESULT result = S_OK;
        IStorage* storage = CreateMemoryDocfile(&result);
        ASSERT_NE(storage, nullptr) << Hr{result};
        ASSERT_TRUE(WriteStreamBytes(storage, kStream, stream, &result)) << Hr{result};
        // An EXPECT and not an ASSERT, so that the storage is released even when Load fails.
        EXPECT_HR(S_OK, persist->Load(storage));
        storage->Release();
    }

    // The fields as the module would save them now, each up to its NUL.
    OperatorFields SavedFields() {
        HRESULT result = S_OK;
        IStorage* storage = CreateMemoryDocfile(&result);
        EXPECT_NE(storage, nullptr) << Hr{result};
        if (storage == nullptr) return {};
        // FALSE tells the module that this is not the storage it was loaded from.
        EXPECT_HR(S_OK, persist->Save(storage, FALSE));
        const Bytes stream = ReadStreamBytes(storage, kStream, &result);
        storage->Release();
        EXPECT_EQ(stream.size(), kStreamBytes) << Hr{result};
        // The pointers below reach into fixed offsets, so a stream of another size must not get
        // that far.
        if (stream.size() != kStreamBytes) return {};
        // The name starts right after the layout bytes, and the number follows the name's full
        // fixed width, however short the name is.
        const char* name = reinterpret_cast<const char*>(stream.data() + kStreamLayoutBytes);
        const char* number = name + kStreamNameBytes;
        // strnlen stops at the field's width, so a field filled to its last byte without a NUL
        // does not run into what follows.
        return {std::string(name, strnlen(name, kStreamNameBytes)),
                std::string(number, strnlen(number, kStreamNumberBytes))};
    }

    // RunSetup with no parent, while `drive` works the dialog from a second thread. Whatever
    // `drive` leaves open is cancelled, so that RunSetup always returns.
    HRESULT RunSetupDriven(const std::function<void(HWND dialog)>& drive) {
        // Starts as a failure code, so the S_OK the tests expect can only come from the call
        // itself.
        HRESULT result = E_UNEXPECTED;
        bool opened = false;
        // RunSetup blocks this thread with the dialog's message loop, and that loop answers the
        // messages the driver sends. The driver is joined before RunWhileDriving returns, so
        // result and opened need no lock when they are read below.
        RunWhileDriving([&] { result = CallSlot<HRESULT>(contest, kRunSetupSlot, 0u, HWND{}, 0u, 0u); },
                        [&] {
                            const HWND dialog = WaitForDialog(kCaption);
                            opened = dialog != nullptr;
                            if (!opened) return;
                            drive(dialog);
                            // A driver that forgets to end the dialog fails the test here, and the
                            // cancel lets the blocked call go on.
                            if (IsWindow(dialog)) {
                                ADD_FAILURE() << "the dialog is still open after the driver";
                                PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                            }
                        });
        EXPECT_TRUE(opened) << "no window captioned \"" << kCaption << "\" appeared";
        return result;
    }

    // Ends the dialog with a button and waits for it to go.
    static void Press(HWND dialog, int button) {
        // The wait is needed because the click may return before the window is destroyed.
        // RunSetupDriven tests IsWindow straight after the driver and would otherwise report the
        // dialog as still open.
        ClickButton(GetDlgItem(dialog, button));
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); })) << "the dialog did not close on button " << button;
    }

    // A member of the fixture, so it lives from before SetUp until after TearDown, around every
    // use of the pointers below.
    TorvaneDll dll;
    IContest* contest = nullptr;
    IContestReport* report = nullptr;
    IPersistStorage* persist = nullptr;
};

TEST_F(SetupDialog, OpensWithTheStoredFieldsAndTheFocusOnTheName) {
    const HRESULT result = RunSetupDriven([](HWND dialog) {
        const HWND name = GetDlgItem(dialog, kNameControl);
        EXPECT_EQ(WindowText(name), "SAM");
        EXPECT_EQ(WindowText(GetDlgItem(dialog, kNumberControl)), "");
        // Polled, because the dialog can be visible a moment before the focus is set.
        EXPECT_TRUE(WaitFor([&] { return FocusOfThread(dialog) == name; }))
            << "focus on control " << GetDlgCtrlID(FocusOfThread(dialog));
        char directory[MAX_PATH] = "";
        GetCurrentDirectoryA(MAX_PATH, directory);
        // The folder lies beside the working directory: from Z:\\work\\build the path becomes
        // Z:\\work\\build\\..\\artifacts, which is Z:\\work\\artifacts.
        const std::string artifacts = std::string(directory) + "\\..\\artifacts";
        CreateDirectoryA(artifacts.c_str(), nullptr);  // fails harmlessly when it exists
        // Must come before the capture, which takes whatever the screen holds at that moment, and
        // before Press, which removes the window.
        EXPECT_TRUE(WaitUntilDrawn(dialog)) << "the dialog's labels and buttons never showed on the screen";
        EXPECT_TRUE(CaptureScreen(artifacts + "\\setup-dialog.png")) << "no screenshot of the dialog";
        Press(dialog, IDCANCEL);
    });
    EXPECT_HR(S_OK, result);
}

TEST_F(SetupDialog, TypedTextIsUpperCaseAndOkStoresIt) {
    const HRESULT result = RunSetupDriven([](HWND dialog) {
        const HWND name = GetDlgItem(dialog, kNameControl), number = GetDlgItem(dialog, kNumberControl);
        // The field opens with SAM already in it. Clearing it first makes sure that the SAM read
        // below comes from the typed letters and their change to upper case.
        ClearEdit(name);
        TypeText(name, "sam");
        EXPECT_EQ(WindowText(name), "SAM");
        TypeText(number, "q7x");
        EXPECT_EQ(WindowText(number), "Q7X");
        Press(dialog, IDOK);
    });
    EXPECT_HR(S_OK, result);
    const OperatorFields saved = SavedFields();
    EXPECT_EQ(saved.name, "SAM");
    EXPECT_EQ(saved.number, "Q7X");
    // With both fields filled the check passes. The call has no driver thread beside it, so it has
    // to return without waiting for a click.
    EXPECT_HR(S_OK, report->ValidateSetup(nullptr));
}

TEST_F(SetupDialog, NameStopsAtFifteenAndNumberIsCutToFourAtOk) {
    const HRESULT result = RunSetupDriven([](HWND dialog) {
        const HWND name = GetDlgItem(dialog, kNameControl), number = GetDlgItem(dialog, kNumberControl);
        ClearEdit(name);
        TypeText(name, "abcdefghijklmnopqrst");  // 20
        // Of the 20 letters a to t the first 15 are kept, a to o, and p to t are dropped while
        // typing.
        EXPECT_EQ(WindowText(name), "ABCDEFGHIJKLMNO");
        TypeText(number, "abcdef");
        // The two limits act at different moments: all six letters stay visible in the number
        // field, and only the saved number below is cut to ABCD.
        EXPECT_EQ(WindowText(number), "ABCDEF") << "the number field takes any length";
        Press(dialog, IDOK);
    });
    EXPECT_HR(S_OK, result);
    const OperatorFields saved = SavedFields();
    EXPECT_EQ(saved.name, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(saved.number, "ABCD");
    char column[32];
    // The fill makes an untouched buffer or a missing NUL show up as a difference in the string
    // comparison.
    std::memset(column, '#', sizeof column);
    EXPECT_HR(S_OK, report->FormatSentColumn(nullptr, 2, column));
    // The stored four characters come back followed by one space.
    EXPECT_STREQ(column, "ABCD ");
}

TEST_F(SetupDialog, EnterIsOk) {
    const HRESULT result = RunSetupDriven([](HWND dialog) {
        const HWND number = GetDlgItem(dialog, kNumberControl);
        TypeText(number, "567");
        // The key goes to the edit control, not to the OK button, so the dialog's own keyboard
        // handling has to turn Enter into OK.
        PressKey(number, VK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); })) << "Enter did not close the dialog";
    });
    EXPECT_HR(S_OK, result);
    const OperatorFields saved = SavedFields();
    // The name was never touched, so OK must write back the text the dialog opened with.
    EXPECT_EQ(saved.name, "SAM");
    EXPECT_EQ(saved.number, "567");
}

TEST_F(SetupDialog, CancelAndEscapeChangeNothing) {
    struct Case {
        const char* how;
        // A plain function pointer is enough, since neither lambda captures anything.
        void (*end)(HWND dialog);
    };
    const Case cases[] = {
        {"Cancel button", [](HWND dialog) { Press(dialog, IDCANCEL); }},
        {"Esc in the focused field",
         [](HWND dialog) {
             // The loop below has already waited for the focus to reach the name field, so Esc is
             // sent to a control inside the dialog.
             const HWND focused = FocusOfThread(dialog);
             EXPECT_EQ(GetParent(focused), dialog) << "the focus is in the dialog";
             PressKey(focused, VK_ESCAPE);
             EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); })) << "Esc did not close the dialog";
         }},
    };
    // The fields are not loaded again between the cases, so the second one also starts from what
    // the first cancel left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const HRESULT result = RunSetupDriven([&](HWND dialog) {
            const HWND name = GetDlgItem(dialog, kNameControl), number = GetDlgItem(dialog, kNumberControl);
            EXPECT_TRUE(WaitFor([&] { return FocusOfThread(dialog) == name; }));
            TypeText(name, "xyz");
            TypeText(number, "12");
            // Shows that the edit really reached the dialog. Without it, unchanged saved fields
            // would prove nothing about the cancel.
            EXPECT_EQ(WindowText(number), "12");
            c.end(dialog);
        });
        EXPECT_HR(S_OK, result);
        const OperatorFields saved = SavedFields();
        EXPECT_EQ(saved.name, "SAM");
        EXPECT_EQ(saved.number, "");
    }
}

TEST_F(SetupDialog, ClearedFieldsAreStoredEmptyAndFailTheCheck) {
    LoadFields("SAM", "567");
    // The check passes with SAM and 567, so the S_FALSE at the end is due to the clearing alone.
    ASSERT_HR(S_OK, report->ValidateSetup(nullptr));
    const HRESULT result = RunSetupDriven([](HWND dialog) {
        EXPECT_EQ(WindowText(GetDlgItem(dialog, kNumberControl)), "567");
        for (const int id : {kNameControl, kNumberControl}) {
            ClearEdit(GetDlgItem(dialog, id));
            EXPECT_EQ(WindowText(GetDlgItem(dialog, id)), "") << "control " << id;
        }
        Press(dialog, IDOK);
    });
    EXPECT_HR(S_OK, result);
    const OperatorFields saved = SavedFields();
    EXPECT_EQ(saved.name, "");
    EXPECT_EQ(saved.number, "");
    EXPECT_HR(S_FALSE, report->ValidateSetup(nullptr));
}

// A hidden top-level window of this thread, to own the warning.
class OwnerWindow {
public:
    // STATIC is a class the system registers, so no window class has to be set up. Without
    // WS_VISIBLE the window stays hidden.
    OwnerWindow()
        : window(CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr)) {}
    ~OwnerWindow() {
        // A window can be destroyed only by the thread that created it, so this object must stay
        // on the thread that made it.
        if (window != nullptr) DestroyWindow(window);
    }
    const HWND window;
};

BOOL CALLBACK CloseIfDialog(HWND window, LPARAM) {
    // Posted and not sent, so the calling thread does not wait for the dialog to end. The class
    // test leaves other windows, such as the owner, alone.
    if (WindowClass(window) == "#32770") PostMessageA(window, WM_COMMAND, IDOK, 0);
    // TRUE continues the enumeration, so every dialog of the thread gets the message.
    return TRUE;
}

void CloseDialogsOfThread(DWORD thread) { EnumThreadWindows(thread, CloseIfDialog, 0); }

// The fields from SetUp are enough to fail the check: the name is SAM, but the number is empty.
TEST_F(SetupDialog, ValidateSetupWarnsInOneMessageBoxOwnedByTheWindow) {
    OwnerWindow owner;
    ASSERT_NE(owner.window, nullptr);
    // Atomic, because the driver reads it while this thread may be setting it. The HRESULT is read
    // only after the join and needs no such care.
    std::atomic<bool> returned{false};
    HRESULT result = E_UNEXPECTED;
    // Taken here because the same call inside the driver would give the driver's own thread.
    const DWORD mainThread = GetCurrentThreadId();
    RunWhileDriving(
        [&] {
            result = report->ValidateSetup(owner.window);
            returned = true;
        },
        [&] {
            const HWND box = WaitForDialog("Karvel");
            if (box == nullptr) {
                ADD_FAILURE() << "no message box captioned \"Karvel\"";
                CloseDialogsOfThread(mainThread);  // whatever came instead, so that the call returns
                return;
            }
            EXPECT_FALSE(returned) << "ValidateSetup returned with its box still open";
            EXPECT_EQ(GetWindow(box, GW_OWNER), owner.window);
            HWND ok = nullptr;
            int buttons = 0, texts = 0, icons = 0;
            for (const ChildWindow& child : ChildrenOf(box)) {
                if (!child.visible) continue;
                if (_stricmp(child.className.c_str(), "Button") == 0) {
                    ++buttons;
                    EXPECT_EQ(child.id, IDOK);
                    EXPECT_EQ(child.text, "OK");
                    ok = child.window;
                } else if ((child.style & SS_TYPEMASK) == SS_ICON) {
                    // The box keeps its icon place; an icon is shown only when one is set.
                    if (SendMessageA(child.window, STM_GETICON, 0, 0) != 0) ++icons;
                } else if (child.text == "Please fill in your name and number or QTH") {
                    ++texts;
                }
            }
            EXPECT_EQ(buttons, 1) << "exactly one button";
            EXPECT_EQ(texts, 1) << "the text of string 114";
            EXPECT_EQ(icons, 0) << "no icon";
            // The search starts behind box in the Z order, so box itself is not found again.
            EXPECT_EQ(FindWindowExA(nullptr, box, "#32770", "Karvel"), nullptr) << "a second message box";
            if (ok != nullptr) {
                ClickButton(ok);
            } else {
                // Without a visible button the box is ended by the command a click would send, so
                // that ValidateSetup can return.
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            }
            EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); })) << "the box did not close";
        });
    EXPECT_HR(S_FALSE, result);
    EXPECT_TRUE(returned);
}

}  // namespace
