// The operator setup dialog on Windows. The dialog edits the module's fields directly: OK reads
// both controls into them, Cancel (and Esc, and the close box) leaves them as they were.
#include "station/setup_dialog.h"

#include "contest/contest_module.h"
#include "platform/module_instance.h"
#include "resources/strings.h"

namespace {
constexpr int kNameLimit = kOperatorNameSize - 1;
}

INT_PTR CALLBACK SetupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* module = reinterpret_cast<ContestModule*>(GetWindowLongA(dialog, DWL_USER));
    if (message == WM_INITDIALOG) {
        SetWindowLongA(dialog, DWL_USER, static_cast<LONG>(lParam));
        module = reinterpret_cast<ContestModule*>(lParam);
    }
    if (module == nullptr) return FALSE;  // messages before WM_INITDIALOG

    switch (message) {
        case WM_INITDIALOG:
            SetDlgItemTextA(dialog, IDC_OPERATOR_NAME, module->operatorName);
            SetDlgItemTextA(dialog, IDC_MEMBER_NUMBER, module->memberNumber);
            SendMessageA(GetDlgItem(dialog, IDC_OPERATOR_NAME), EM_LIMITTEXT, kNameLimit, 0);
            return TRUE;  // the dialog manager puts the focus on the first tab stop, the name
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    GetDlgItemTextA(dialog, IDC_OPERATOR_NAME, module->operatorName, kOperatorNameSize);
                    GetDlgItemTextA(dialog, IDC_MEMBER_NUMBER, module->memberNumber, kMemberNumberSize);
                    EndDialog(dialog, IDOK);
                    return TRUE;
                case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

INT_PTR ShowSetupDialog(HWND parent, ContestModule* module) {
    return DialogBoxParamA(moduleInstance, MAKEINTRESOURCEA(IDD_SETUP), parent, SetupDialogProc,
                           reinterpret_cast<LPARAM>(module));
}
