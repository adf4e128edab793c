#include "tools/host_side/operator_setup.h"

#include "host/guids.h"
#include "tools/host_side/com_ptr.h"
#include "tools/host_side/setup_dialog_driver.h"

#include <cstdio>
#include <vector>

namespace {

constexpr char kLoadedFrom[] = "loaded from ";

std::wstring Wide(const std::string& text) {
    const int size = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> wide(size > 0 ? size : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), size);
    return wide.data();
}

std::string Hex(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Load from an existing state file. False with `error` set when the file is not one we can use.
bool LoadState(IPersistStorage* persist, const std::string& path, HRESULT& loaded, std::string& error) {
    ComPtr<IStorage> storage;
    const HRESULT opened =
        StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, storage.Out());
    if (FAILED(opened)) {
        error = path + ": not a structured-storage file (StgOpenStorage " + Hex(opened) + ")";
        return false;
    }
    loaded = persist->Load(storage.Get());
    return true;
}

bool SaveState(IPersistStorage* persist, const std::string& path, std::string& error) {
    ComPtr<IStorage> storage;
    HRESULT result =
        StgCreateDocfile(Wide(path).c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, storage.Out());
    if (SUCCEEDED(result)) result = persist->Save(storage.Get(), FALSE);
    if (SUCCEEDED(result)) persist->SaveCompleted(nullptr);
    if (FAILED(result)) error = path + ": could not save the operator data (" + Hex(result) + ")";
    return SUCCEEDED(result);
}

}  // namespace

bool SetUpOperator(IContest* contest, const OperatorSetup& setup, std::string& how, std::string& error) {
    ComPtr<IContestReport> report;
    ComPtr<IPersistStorage> persist;
    HRESULT result = contest->QueryInterface(IID_IContestReport, report.OutVoid());
    if (SUCCEEDED(result)) result = contest->QueryInterface(IID_IPersistStorage, persist.OutVoid());
    if (FAILED(result)) {
        error = "the module does not answer IContestReport and IPersistStorage (" + Hex(result) + ")";
        return false;
    }

    const bool haveState = !setup.statePath.empty() && FileExists(setup.statePath);
    if (haveState) {
        HRESULT loaded = S_OK;
        if (!LoadState(persist.Get(), setup.statePath, loaded, error)) return false;
        if (SUCCEEDED(loaded) && report->ValidateSetup(nullptr) == S_OK && !setup.byPerson) {
            how = kLoadedFrom + setup.statePath + " (no setup dialog)";
            return true;
        }
    }

    if (setup.byPerson) {
        contest->RunSetup(0, nullptr, 0, 0);
        how = "entered in the setup dialog";
    } else {
        SetupDialogDriver driver(setup.name, setup.number);
        contest->RunSetup(0, nullptr, 0, 0);
        if (!driver.Finish()) {
            error = "the setup dialog did not appear";
            return false;
        }
        how = "entered in the setup dialog from the log's sent exchange";
    }
    if (report->ValidateSetup(nullptr) != S_OK) {
        error = "the operator's name and number are not both filled in";
        return false;
    }
    if (setup.statePath.empty()) return true;
    if (!SaveState(persist.Get(), setup.statePath, error)) return false;
    how += ", saved to " + setup.statePath;
    return true;
}

bool LoadedFromStateFile(const std::string& how) { return how.rfind(kLoadedFrom, 0) == 0; }
