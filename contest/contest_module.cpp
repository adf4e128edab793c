/*
 * Sets up and tears down the contest object, and tells the host which interfaces, tables and fixed
 * values it offers. The constructor settles the object's identity once, and QueryInterface answers
 * from it, from the object itself, from its tear-offs or from its persistence object.
 */
#include "contest/contest_module.h"

#include "contest/contest_parts.h"
#include "contest/contest_tables.h"
#include "host/guids.h"

ContestModule::ContestModule(IUnknown* outer)
    : controllingUnknown(outer != nullptr ? outer : static_cast<IContest*>(this)) {
    // The scoring state is cleared here already, so nothing reads stale memory before the
    // host's first ResetScore; the text fields are zeroed whole so a Save leaks nothing.
    multTable.Clear();
}

// This body runs before the base destructor, so the display objects go before the score display
// and the destroy callback.
ContestModule::~ContestModule() {
    if (persistence != nullptr) DeletePersistence(persistence);
    if (displaySource != nullptr) {
        DetachDisplaySource(displaySource);
        displaySource = nullptr;
    }
    if (displayManager != nullptr) displayManager->Release();
    if (displayWindow != nullptr) displayWindow->Release();
}

HRESULT STDMETHODCALLTYPE ContestModule::QueryInterface(REFIID riid, void** ppv) {
    IUnknown* answer = nullptr;
    // An aggregated object must give the outer object's IUnknown here, so that identity
    // comparisons agree. Without an outer object, controllingUnknown is this object's own
    // IContest.
    if (SameGuid(riid, IID_IUnknown))
        answer = controllingUnknown;
    else if (SameGuid(riid, IID_IContest))
        answer = static_cast<IContest*>(this);
    else if (SameGuid(riid, IID_IPersistStorage) && persistence != nullptr)
        answer = PersistenceInterface(persistence);
    else if (SameGuid(riid, IID_IContestForms))
        answer = &formsTearOff;
    else if (SameGuid(riid, IID_IContestReport))
        answer = &reportTearOff;
    else if (SameGuid(riid, IID_IContestTotals))
        answer = &totalsTearOff;
    // An unknown id, or IPersistStorage while there is no persistence object, arrives here as
    // null.
    return Answer(answer, ppv);
}

HRESULT STDMETHODCALLTYPE ContestModule::GetContestInfo(const BandEntry** bands, const ColumnEntry** columns,
                                                        const char** displayName) {
    if (bands != nullptr) *bands = bandTable;
    if (columns != nullptr) *columns = columnTable;
    if (displayName != nullptr) *displayName = contestDisplayName;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ContestModule::Slot10(std::int32_t* value) {
    *value = 1;
    return S_OK;
}

// Replaces the base's E_NOTIMPL with an empty string and S_FALSE, which still passes SUCCEEDED.
HRESULT STDMETHODCALLTYPE ContestModule::Slot19(std::uint32_t, std::uint32_t, char* text) {
    text[0] = '\0';
    return S_FALSE;
}
