// The secondary interfaces of ContestModule: small objects embedded in it, with no count of their
// own. QueryInterface, AddRef and Release go to the owner, so one count governs the object.
#pragma once

#include "host/contest_interfaces.h"

// Declares three COM objects whose only data of their own is a pointer back to the ContestModule
// they serve. A client calling through one reaches the owner's method, apart from two slots of the
// report interface that answer on the spot. The forward declaration is enough because the header
// only stores pointers; the method bodies need the full class.
class ContestModule;

class FormsTearOff final : public IContestForms {
public:
    // Only stores the pointer, so the owner may pass itself while still under construction.
    explicit FormsTearOff(ContestModule* owner) : owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE ProduceTextForm(std::uint32_t, std::uint32_t) override;
    HRESULT STDMETHODCALLTYPE ProduceRtfForm(std::uint32_t, std::uint32_t) override;

    // Not counted: a reference held from inside the owner would keep its count above zero, and it
    // would never be destroyed.
    ContestModule* const owner;
};

class ReportTearOff final : public IContestReport {
public:
    explicit ReportTearOff(ContestModule* owner) : owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // Clients call by vtable position, which IContestReport fixes; the order of these overrides
    // has no effect on it.
    HRESULT STDMETHODCALLTYPE ValidateSetup(HWND parent) override;
    HRESULT STDMETHODCALLTYPE SetOwnCall(const char* callSign) override;
    HRESULT STDMETHODCALLTYPE Slot5(std::int16_t* value) override;
    HRESULT STDMETHODCALLTYPE Slot6(std::uint32_t, std::uint32_t) override;
    HRESULT STDMETHODCALLTYPE GetContestName(char* text) override;
    HRESULT STDMETHODCALLTYPE GetScore(std::int32_t* score) override;
    HRESULT STDMETHODCALLTYPE GetSentColumnCount(std::int16_t* count) override;
    HRESULT STDMETHODCALLTYPE FormatSentColumn(QsoRecord* qso, std::int32_t column, char* text) override;
    HRESULT STDMETHODCALLTYPE GetReceivedColumnCount(std::int16_t* count) override;
    HRESULT STDMETHODCALLTYPE FormatReceivedColumn(QsoRecord* qso, std::int32_t column, char* text) override;

    ContestModule* const owner;
};

class TotalsTearOff final : public IContestTotals {
public:
    explicit TotalsTearOff(ContestModule* owner) : owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTotals(std::int32_t* multipliers, std::int32_t* points) override;
    HRESULT STDMETHODCALLTYPE GetQsoPoints(QsoRecord* qso, std::int32_t* points) override;

    ContestModule* const owner;
};
