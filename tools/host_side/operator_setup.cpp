/*
 * Gets the operator's name and number into the contest module and reads back what it then holds.
 * SetUpOperator first tries the state file through LoadState; if that does not settle the matter,
 * it runs the module's setup dialog, driven by a person or by SetupDialogDriver. ValidateSetup
 * decides whether the data is complete, and only then does SaveState write it to a staged file.
 * The caller's result is filled in only on success.
 */
#include "tools/host_side/operator_setup.h"

#include "host/guids.h"
#include "tools/host_side/com_ptr.h"
#include "tools/host_side/setup_dialog_driver.h"
#include "tools/host_side/wide_path.h"

#include <cstdio>
#include <vector>

namespace {

// The one stream the module keeps its state in, inside the storage the host hands it.
const wchar_t kModuleStreamName[] = L"Torvane";

std::string Hex(HRESULT result) {
    // Ten characters and the terminator fit. The cast matches %lX, as HRESULT is a signed type.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

bool FileExists(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

bool HoldsModuleStream(IStorage* storage) {
    // Compound files allow a stream to be opened only with exclusive sharing, so this probe must
    // be released before the module's Load opens the same stream.
    ComPtr<IStream> stream;
    return SUCCEEDED(
        storage->OpenStream(kModuleStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Out()));
}

bool HoldsAnyElement(IStorage* storage) {
    ComPtr<IEnumSTATSTG> elements;
    // Answering true on failure makes LoadState refuse the file, so content that could not be
    // listed is not replaced.
    if (FAILED(storage->EnumElements(0, nullptr, 0, elements.Out()))) return true;  // unknown: treat as full
    STATSTG element{};
    if (elements->Next(1, &element, nullptr) != S_OK) return false;
    // The enumerator allocates the element's name, and the caller has to free it.
    CoTaskMemFree(element.pwcsName);
    return true;
}

std::string SentColumn(IContestReport* report, int column) {
    // Starts as an empty string, so a call that writes nothing yields an empty column.
    char text[kColumnTextSize] = "";
    report->FormatSentColumn(nullptr, column, text);
    std::string trimmed(text);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    return trimmed;
}

// Loads from an existing state file. False with `error` set when the file is not one we may use:
// not structured storage, or another program's. `loaded` tells whether Load succeeded; a file with
// nothing in it has nothing to load.
bool LoadState(IPersistStorage* persist, const std::string& path, bool& loaded, std::string& error) {
    ComPtr<IStorage> storage;
    const HRESULT opened =
        StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, storage.Out());
    if (FAILED(opened)) {
        error = path + ": not a structured-storage file (StgOpenStorage " + Hex(opened) + ")";
        return false;
    }
    if (HoldsModuleStream(storage.Get())) {
        loaded = SUCCEEDED(persist->Load(storage.Get()));
        return true;
    }
    // Must come after the test for the module's stream, which is itself an element: asked first,
    // this would refuse the module's own files.
    if (HoldsAnyElement(storage.Get())) {
        error = path + ": a structured-storage file of another program (no Torvane stream); not used, not replaced";
        return false;
    }
    // An empty storage is accepted, so the setup goes on to the dialog and may later save to this
    // path.
    loaded = false;
    return true;
}

// Saves into a new docfile, staged to take the place of `path`. Whatever else a previous file holds
// beside the module's stream is carried over.
bool SaveState(IPersistStorage* persist, const std::string& path, const StageStateFile& stage, std::string& error) {
    std::wstring temporary;
    if (!stage(temporary, error)) return false;
    ComPtr<IStorage> storage;
    // Names the latest call attempted, so that the one error message at the end can say which step
    // failed.
    const char* step = "StgCreateDocfile";
    // STGM_CREATE lets the docfile replace a file that already stands under the staged name;
    // without it the call would fail there.
    HRESULT result =
        StgCreateDocfile(temporary.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, storage.Out());
    // On a first save there is no previous file, and the new docfile starts empty.
    if (SUCCEEDED(result) && FileExists(path)) {
        ComPtr<IStorage> previous;  // closed again before the switch
        step = "StgOpenStorage";
        result =
            StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, previous.Out());
        if (SUCCEEDED(result)) {
            step = "CopyTo";
            // Copies the previous module stream too, so it must run before Save; afterwards it
            // would put the old data back over the new.
            result = previous->CopyTo(0, nullptr, nullptr, storage.Get());
        }
    }
    if (SUCCEEDED(result)) {
        step = "Save";
        // FALSE says that this is not the storage the module loaded from, so it has to write its
        // state in full.
        result = persist->Save(storage.Get(), FALSE);
        // Called even when Save failed, since Save leaves the object unable to write to its
        // storage until SaveCompleted. Null means that it gets no new storage to hold on to.
        persist->SaveCompleted(nullptr);
    }
    if (SUCCEEDED(result)) {
        step = "Commit";
        result = storage->Commit(STGC_DEFAULT);
    }
    storage.Reset();  // closes the file: only a closed file is switched in
    if (FAILED(result)) error = path + ": could not save the operator data (" + step + " " + Hex(result) + ")";
    return SUCCEEDED(result);
}

}  // namespace

bool SetUpOperator(IContest* contest, const OperatorSetup& setup, OperatorSetupResult& result, std::string& error) {
    ComPtr<IContestReport> report;
    ComPtr<IPersistStorage> persist;
    HRESULT queried = contest->QueryInterface(IID_IContestReport, report.OutVoid());
    if (SUCCEEDED(queried)) queried = contest->QueryInterface(IID_IPersistStorage, persist.OutVoid());
    if (FAILED(queried)) {
        error = "the module does not answer IContestReport and IPersistStorage (" + Hex(queried) + ")";
        return false;
    }
    // Reads the columns back from the module, so the result shows what it holds rather than what
    // was typed or requested.
    const auto finish = [&](std::string how, bool fromStateFile) {
        result.name = SentColumn(report.Get(), 1);
        result.number = SentColumn(report.Get(), 2);
        result.fromStateFile = fromStateFile;
        result.how = std::move(how);
        return true;
    };

    const bool haveState = !setup.statePath.empty() && FileExists(setup.statePath);
    if (haveState) {
        bool loaded = false;
        if (!LoadState(persist.Get(), setup.statePath, loaded, error)) return false;
        // With byPerson set, a good state file is still loaded but does not end the setup: the
        // dialog runs after it.
        if (loaded && report->ValidateSetup(nullptr) == S_OK && !setup.byPerson)
            return finish("loaded from " + setup.statePath + " (no setup dialog)", true);
    }

    std::string how;
    if (setup.byPerson) {
        contest->RunSetup(0, nullptr, 0, 0);
        how = "entered in the setup dialog";
    } else {
        // Built before RunSetup, so that it exists while the dialog is up; Finish is asked only
        // once RunSetup has returned.
        SetupDialogDriver driver(setup.name, setup.number);
        contest->RunSetup(0, nullptr, 0, 0);
        if (!driver.Finish()) {
            error = "the setup dialog did not appear";
            return false;
        }
        how = "entered in the setup dialog from the log's sent exchange";
    }
    // Compared with S_OK because S_FALSE is a success code too, and would pass a SUCCEEDED test.
    if (report->ValidateSetup(nullptr) != S_OK) {
        error = "the operator's name and number are not both filled in";
        return false;
    }
    if (setup.statePath.empty()) return finish(how, false);
    // A failed save fails the whole setup, although the module already holds valid data by then.
    if (!SaveState(persist.Get(), setup.statePath, setup.stageState, error)) return false;
    return finish(how + ", saved to " + setup.statePath, false);
}
