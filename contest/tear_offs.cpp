/*
 * Hands calls made on the module's secondary interfaces to the ContestModule that embeds them.
 * Each goes through the owner pointer with its arguments unchanged and returns the owner's result,
 * so the work, the state and the reference count stay in one place. Only Slot5 and Slot6 of
 * ReportTearOff answer by themselves. The owner pointer is used without a test, so it must be set
 * and its object alive.
 */
#include "contest/tear_offs.h"

#include "contest/contest_module.h"

// Release may destroy the owner and this tear-off with it: nothing of ours is touched after it.

HRESULT STDMETHODCALLTYPE FormsTearOff::QueryInterface(REFIID riid, void** ppv) {
    // The owner picks the pointer, so a request for IUnknown gets the owner's own answer through
    // whichever interface it is made, as COM's identity rule needs.
    return owner->QueryInterface(riid, ppv);
}
ULONG STDMETHODCALLTYPE FormsTearOff::AddRef() { return owner->AddRef(); }
ULONG STDMETHODCALLTYPE FormsTearOff::Release() { return owner->Release(); }
HRESULT STDMETHODCALLTYPE FormsTearOff::ProduceTextForm(std::uint32_t a, std::uint32_t b) {
    return owner->ProduceTextForm(a, b);
}
HRESULT STDMETHODCALLTYPE FormsTearOff::ProduceRtfForm(std::uint32_t a, std::uint32_t b) {
    return owner->ProduceRtfForm(a, b);
}

HRESULT STDMETHODCALLTYPE ReportTearOff::QueryInterface(REFIID riid, void** ppv) {
    return owner->QueryInterface(riid, ppv);
}
ULONG STDMETHODCALLTYPE ReportTearOff::AddRef() { return owner->AddRef(); }
ULONG STDMETHODCALLTYPE ReportTearOff::Release() { return owner->Release(); }
HRESULT STDMETHODCALLTYPE ReportTearOff::ValidateSetup(HWND parent) { return owner->ValidateSetup(parent); }
HRESULT STDMETHODCALLTYPE ReportTearOff::SetOwnCall(const char* callSign) { return owner->SetOwnCall(callSign); }

// Reports 0 whatever the log holds; value is written without a test, so it must not be null.
HRESULT STDMETHODCALLTYPE ReportTearOff::Slot5(std::int16_t* value) {
    *value = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ReportTearOff::Slot6(std::uint32_t, std::uint32_t) { return E_INVALIDARG; }
HRESULT STDMETHODCALLTYPE ReportTearOff::GetContestName(char* text) { return owner->GetContestName(text); }
HRESULT STDMETHODCALLTYPE ReportTearOff::GetScore(std::int32_t* score) { return owner->GetScore(score); }
HRESULT STDMETHODCALLTYPE ReportTearOff::GetSentColumnCount(std::int16_t* count) {
    return owner->GetSentColumnCount(count);
}
HRESULT STDMETHODCALLTYPE ReportTearOff::FormatSentColumn(QsoRecord* qso, std::int32_t column, char* text) {
    return owner->FormatSentColumn(qso, column, text);
}
HRESULT STDMETHODCALLTYPE ReportTearOff::GetReceivedColumnCount(std::int16_t* count) {
    return owner->GetReceivedColumnCount(count);
}
HRESULT STDMETHODCALLTYPE ReportTearOff::FormatReceivedColumn(QsoRecord* qso, std::int32_t column, char* text) {
    return owner->FormatReceivedColumn(qso, column, text);
}

HRESULT STDMETHODCALLTYPE TotalsTearOff::QueryInterface(REFIID riid, void** ppv) {
    return owner->QueryInterface(riid, ppv);
}
ULONG STDMETHODCALLTYPE TotalsTearOff::AddRef() { return owner->AddRef(); }
ULONG STDMETHODCALLTYPE TotalsTearOff::Release() { return owner->Release(); }
// Both outputs have the same type, so swapping them would still compile. Three multipliers and
// five points on the contest's bands arrive as 3 and 5, not as the score 15.
HRESULT STDMETHODCALLTYPE TotalsTearOff::GetTotals(std::int32_t* multipliers, std::int32_t* points) {
    return owner->GetTotals(multipliers, points);
}
HRESULT STDMETHODCALLTYPE TotalsTearOff::GetQsoPoints(QsoRecord* qso, std::int32_t* points) {
    return owner->GetQsoPoints(qso, points);
}
