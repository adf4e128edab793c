#include "tools/host_side/operator_state_setup.h"

#include "host/guids.h"
#include "tools/host_side/com_ptr.h"
#include "tools/host_side/setup_dialog_driver.h"
#include "tools/host_side/system_message.h"
#include "tools/host_side/wide_path.h"

#include <cstdio>
#include <vector>

namespace {

// The one stream the module keeps its state in, inside the storage the host hands it.
const wchar_t kModuleStreamName[] = L"Torvane";

bool FileExists(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

// False when the storage holds no module stream; else its size in `bytes`.
bool ModuleStreamSize(IStorage* storage, ULONGLONG& bytes) {
    ComPtr<IStream> stream;
    if (FAILED(storage->OpenStream(kModuleStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Out())))
        return false;
    STATSTG stat{};
    bytes = SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)) ? stat.cbSize.QuadPart : 0;
    return true;
}

bool HoldsAnyElement(IStorage* storage) {
    ComPtr<IEnumSTATSTG> elements;
    if (FAILED(storage->EnumElements(0, nullptr, 0, elements.Out()))) return true;  // unknown: treat as full
    STATSTG element{};
    if (elements->Next(1, &element, nullptr) != S_OK) return false;
    CoTaskMemFree(element.pwcsName);
    return true;
}

std::string SentColumn(IContestReport* report, int column) {
    char text[kColumnTextSize] = "";
    report->FormatSentColumn(nullptr, column, text);
    std::string trimmed(text);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    return trimmed;
}

enum class StateLoad { kLoaded, kNothingToLoad, kRefused };

// Loads from an existing state file. kRefused with `error` set when the file is not one we may
// use or replace: not structured storage, another program's, or a module stream that is empty or
// that the module's Load refuses (someone's data we cannot read is not ours to overwrite). An
// empty storage has nothing to load.
StateLoad LoadState(IPersistStorage* persist, const std::string& path, std::string& error) {
    ComPtr<IStorage> storage;
    const HRESULT opened =
        StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, storage.Out());
    if (FAILED(opened)) {
        error = path + ": not a structured-storage file (StgOpenStorage " + HresultText(opened) + ")";
        return StateLoad::kRefused;
    }
    ULONGLONG bytes = 0;
    if (ModuleStreamSize(storage.Get(), bytes)) {
        if (bytes == 0) {
            error = path + ": its Torvane stream is empty; not used, not replaced";
            return StateLoad::kRefused;
        }
        const HRESULT loaded = persist->Load(storage.Get());
        if (FAILED(loaded)) {
            error = path + ": the module cannot load its Torvane stream (Load " + HresultText(loaded) +
                    "); not used, not replaced";
            return StateLoad::kRefused;
        }
        return StateLoad::kLoaded;
    }
    if (HoldsAnyElement(storage.Get())) {
        error = path + ": a structured-storage file of another program (no Torvane stream); not used, not replaced";
        return StateLoad::kRefused;
    }
    return StateLoad::kNothingToLoad;
}

// Saves into a new docfile, staged to take the place of `path`. Whatever else a previous file holds
// beside the module's stream is carried over.
bool SaveState(IPersistStorage* persist, const std::string& path, const StageStateFile& stage, std::string& error) {
    std::wstring temporary;
    if (!stage(temporary, error)) return false;
    ComPtr<IStorage> storage;
    const char* step = "StgCreateDocfile";
    HRESULT result =
        StgCreateDocfile(temporary.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, storage.Out());
    if (SUCCEEDED(result) && FileExists(path)) {
        ComPtr<IStorage> previous;  // closed again before the switch
        step = "StgOpenStorage";
        result =
            StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, previous.Out());
        if (SUCCEEDED(result)) {
            step = "CopyTo";
            result = previous->CopyTo(0, nullptr, nullptr, storage.Get());
        }
    }
    if (SUCCEEDED(result)) {
        step = "Save";
        result = persist->Save(storage.Get(), FALSE);
        persist->SaveCompleted(nullptr);
    }
    if (SUCCEEDED(result)) {
        step = "Commit";
        result = storage->Commit(STGC_DEFAULT);
    }
    storage.Reset();  // closes the file: only a closed file is switched in
    if (FAILED(result)) error = path + ": could not save the operator data (" + step + " " + HresultText(result) + ")";
    return SUCCEEDED(result);
}

}  // namespace

SetupOutcome SetUpOperator(IContest* contest, const OperatorSetup& setup, OperatorSetupResult& result,
                           std::string& error) {
    ComPtr<IContestReport> report;
    ComPtr<IPersistStorage> persist;
    HRESULT queried = contest->QueryInterface(IID_IContestReport, report.OutVoid());
    if (SUCCEEDED(queried)) queried = contest->QueryInterface(IID_IPersistStorage, persist.OutVoid());
    if (FAILED(queried)) {
        error = "the module does not answer IContestReport and IPersistStorage (" + HresultText(queried) + ")";
        return SetupOutcome::kModuleUnusable;
    }
    const auto finish = [&](std::string how, bool fromStateFile) {
        result.name = SentColumn(report.Get(), 1);
        result.number = SentColumn(report.Get(), 2);
        result.fromStateFile = fromStateFile;
        result.how = std::move(how);
        return SetupOutcome::kDone;
    };

    const bool haveState = !setup.statePath.empty() && FileExists(setup.statePath);
    if (haveState) {
        const StateLoad load = LoadState(persist.Get(), setup.statePath, error);
        if (load == StateLoad::kRefused) return SetupOutcome::kStateFileUnusable;
        if (load == StateLoad::kLoaded && report->ValidateSetup(nullptr) == S_OK && !setup.byPerson)
            return finish("loaded from " + setup.statePath + " (no setup dialog)", true);
    }

    std::string how;
    if (setup.byPerson) {
        contest->RunSetup(0, nullptr, 0, 0);
        how = "entered in the setup dialog";
    } else {
        SetupDialogDriver driver(setup.name, setup.number);
        contest->RunSetup(0, nullptr, 0, 0);
        if (!driver.Finish()) {
            error = "the setup dialog did not appear";
            return SetupOutcome::kModuleUnusable;
        }
        how = "entered in the setup dialog from the log's sent exchange";
    }
    if (report->ValidateSetup(nullptr) != S_OK) {
        error = "the operator's name and number are not both filled in";
        return SetupOutcome::kModuleUnusable;
    }
    if (setup.statePath.empty()) return finish(how, false);
    if (!SaveState(persist.Get(), setup.statePath, setup.stageState, error)) return SetupOutcome::kStateFileUnusable;
    return finish(how + ", saved to " + setup.statePath, false);
}
