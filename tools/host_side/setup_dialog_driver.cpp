/*
 * Polls the host thread's windows from a second thread until the dialog shows, then fills it in
 * and presses OK. The constructor starts Drive; Finish stops and joins it before reading
 * pressedOk_, and may run again from the destructor because it checks joinable.
 */
#include "tools/host_side/setup_dialog_driver.h"

#include "resources/strings.h"

#include <chrono>
#include <cstring>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);
constexpr auto kGiveUpAfter = std::chrono::seconds(60);  // a dialog that never shows

BOOL CALLBACK MatchSetupCaption(HWND window, LPARAM found) {
    char caption[64] = "";
    GetWindowTextA(window, caption, sizeof caption);
    // TRUE continues the enumeration and FALSE ends it, so the first visible match is taken.
    if (std::strcmp(caption, TEXT_SETUP_CAPTION) != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

}  // namespace

// thread_ is declared last in the class, so the texts and thread id that Drive reads are set
// before it starts.
SetupDialogDriver::SetupDialogDriver(std::string name, std::string number)
    : name_(std::move(name)),
      number_(std::move(number)),
      hostThread_(GetCurrentThreadId()),
      thread_([this] { Drive(); }) {}

SetupDialogDriver::~SetupDialogDriver() { Finish(); }

bool SetupDialogDriver::Finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return pressedOk_;
}

void SetupDialogDriver::Drive() {
    const auto deadline = std::chrono::steady_clock::now() + kGiveUpAfter;
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
        HWND dialog = nullptr;
        EnumThreadWindows(hostThread_, MatchSetupCaption, reinterpret_cast<LPARAM>(&dialog));
        if (dialog != nullptr) {
            // Sent messages: the dialog's own thread handles them inside its modal loop.
            SetDlgItemTextA(dialog, IDC_OPERATOR_NAME, name_.c_str());
            SetDlgItemTextA(dialog, IDC_MEMBER_NUMBER, number_.c_str());
            // Posted, not sent, so this thread does not wait for the dialog to handle the press.
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
            pressedOk_ = true;
            return;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}
