// The operator's own data: name and member number (or state/province) from the setup dialog,
// the check that both are there, and the station's call sign handed over by the host.
#include "contest/bounded_text.h"
#include "contest/contest_module.h"
#include "platform/module_instance.h"
#include "resources/strings.h"
#include "station/setup_dialog.h"

namespace {
constexpr int kWarningSize = 256;
const char kWarningCaption[] = "Karvel";
}  // namespace

HRESULT STDMETHODCALLTYPE ContestModule::RunSetup(std::uint32_t, HWND parent, std::uint32_t, std::uint32_t) {
    ShowSetupDialog(parent, this);  // OK, Cancel or a dialog that could not be shown: all S_OK
    return S_OK;
}

HRESULT ContestModule::ValidateSetup(HWND parent) {
    if (operatorName[0] != '\0' && memberNumber[0] != '\0') return S_OK;
    char warning[kWarningSize];
    LoadStringA(moduleInstance, IDS_SETUP_INCOMPLETE, warning, kWarningSize);
    if (parent != nullptr) MessageBoxA(parent, warning, kWarningCaption, MB_OK);
    return S_FALSE;
}

HRESULT ContestModule::SetOwnCall(const char* callSign) {
    // The first 19 bytes take the call and NUL padding; the 20th stays NUL.
    const int length = BoundedLength(callSign, kOwnCallSize - 1);
    std::memset(ownCall, 0, kOwnCallSize - 1);
    std::memcpy(ownCall, callSign, static_cast<std::size_t>(length));
    return S_OK;
}
