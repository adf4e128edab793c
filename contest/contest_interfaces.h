// The interfaces through which Karvel drives a contest module, in the host's method order.
// Positions that have no name in the host's contract are called SlotN and have fixed answers.
// Every argument travels in 32 bits; 16-bit values in the low half.
#pragma once

#include "contest/contest_tables.h"
#include "host/host_log.h"
#include "host/qso_record.h"
#include "platform/com.h"

#include <cstdint>

// IUnknown's three methods fill positions 0 to 2, so the first method here is 3, and the host
// reaches each one by position alone. Inserting a method after ResetScore (6) would make the
// host's call for 7 land on the newcomer instead of CheckEntry, so a position that isn't needed
// keeps its entry and gets a default answer in ContestModuleBase.
struct IContest : IUnknown {
    // Hands out pointers to the module's own tables and name; ContestModule skips an out pointer
    // that is null.
    virtual HRESULT STDMETHODCALLTYPE GetContestInfo(const BandEntry** bands, const ColumnEntry** columns,
                                                     const char** displayName) = 0;          // 3
    virtual HRESULT STDMETHODCALLTYPE AddQso(QsoRecord* qso) = 0;                          // 4
    virtual HRESULT STDMETHODCALLTYPE RemoveQso(QsoRecord* qso) = 0;                       // 5
    virtual HRESULT STDMETHODCALLTYPE ResetScore() = 0;                                    // 6
    // Two results come back, the verdict and the message text. Unlike GetPageFooter, no size comes
    // with the text buffer.
    virtual HRESULT STDMETHODCALLTYPE CheckEntry(QsoRecord* qso, std::int32_t fieldOffset, std::int32_t* verdict,
                                                 std::uint32_t flags, char* message) = 0;  // 7
    virtual HRESULT STDMETHODCALLTYPE ShowMultDisplay(std::uint32_t unused) = 0;           // 8
    virtual HRESULT STDMETHODCALLTYPE RunSetup(std::uint32_t unused1, HWND parent, std::uint32_t unused3,
                                               std::uint32_t unused4) = 0;                 // 9
    // ContestModule stores 1 without testing the pointer, so `value` must be valid.
    virtual HRESULT STDMETHODCALLTYPE Slot10(std::int32_t* value) = 0;                     // 10
    // The module takes no reference on `host`, so the host must outlive the module's use of it.
    virtual HRESULT STDMETHODCALLTYPE AttachHost(IHostLog* host) = 0;                      // 11
    virtual HRESULT STDMETHODCALLTYPE Slot12(std::uint32_t, std::uint32_t) = 0;            // 12
    virtual HRESULT STDMETHODCALLTYPE Slot13(std::uint32_t, std::uint32_t) = 0;            // 13
    virtual HRESULT STDMETHODCALLTYPE Slot14(std::uint32_t, std::uint32_t, std::int32_t* value) = 0;  // 14
    virtual HRESULT STDMETHODCALLTYPE Slot15(std::uint32_t, std::uint32_t, std::uint32_t) = 0;        // 15
    virtual HRESULT STDMETHODCALLTYPE AddPageQso(QsoRecord* qso) = 0;                      // 16
    // `size` counts the byte for the NUL too: the default answer writes an empty string only when
    // `size` is at least 1.
    virtual HRESULT STDMETHODCALLTYPE GetPageFooter(char* text, std::uint32_t size) = 0;   // 17
    virtual HRESULT STDMETHODCALLTYPE Slot18(std::uint32_t, std::int32_t* value) = 0;      // 18
    virtual HRESULT STDMETHODCALLTYPE Slot19(std::uint32_t, std::uint32_t, char* text) = 0;           // 19
    virtual HRESULT STDMETHODCALLTYPE Slot20(std::uint32_t, std::uint32_t, std::uint32_t) = 0;        // 20
    virtual HRESULT STDMETHODCALLTYPE Slot21(std::uint32_t, std::uint32_t, std::uint32_t) = 0;        // 21
};

// Reached through QueryInterface and served by a tear-off with its own method table, so numbering
// restarts at 3 here and in the interfaces below.
struct IContestForms : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ProduceTextForm(std::uint32_t, std::uint32_t) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE ProduceRtfForm(std::uint32_t, std::uint32_t) = 0;   // 4
};

struct IContestReport : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ValidateSetup(HWND parent) = 0;                           // 3
    virtual HRESULT STDMETHODCALLTYPE SetOwnCall(const char* callSign) = 0;                     // 4
    virtual HRESULT STDMETHODCALLTYPE Slot5(std::int16_t* value) = 0;                           // 5
    virtual HRESULT STDMETHODCALLTYPE Slot6(std::uint32_t, std::uint32_t) = 0;                  // 6
    virtual HRESULT STDMETHODCALLTYPE GetContestName(char* text) = 0;                           // 7
    virtual HRESULT STDMETHODCALLTYPE GetScore(std::int32_t* score) = 0;                        // 8
    // Counts go out through 16-bit pointers; writing a 32-bit value here would overrun the
    // caller's variable by two bytes.
    virtual HRESULT STDMETHODCALLTYPE GetSentColumnCount(std::int16_t* count) = 0;              // 9
    virtual HRESULT STDMETHODCALLTYPE FormatSentColumn(QsoRecord* qso, std::int32_t column, char* text) = 0;      // 10
    virtual HRESULT STDMETHODCALLTYPE GetReceivedColumnCount(std::int16_t* count) = 0;          // 11
    virtual HRESULT STDMETHODCALLTYPE FormatReceivedColumn(QsoRecord* qso, std::int32_t column, char* text) = 0;  // 12
};

struct IContestTotals : IUnknown {
    // Both results have the same type, so the compiler won't notice if multipliers and points are
    // swapped.
    virtual HRESULT STDMETHODCALLTYPE GetTotals(std::int32_t* multipliers, std::int32_t* points) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE GetQsoPoints(QsoRecord* qso, std::int32_t* points) = 0;          // 4
};
