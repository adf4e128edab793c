// The interfaces through which Karvel drives a contest module, in the host's method order.
// Positions that have no name in the host's contract are called SlotN and have fixed answers.
// Every argument travels in 32 bits; 16-bit values in the low half.
//
// Contract common to all four: QueryInterface, AddRef and Release of every interface act on the
// one contest object (one reference count). Unless a line says otherwise, an output pointer must
// be valid (none is tested for NULL), a method returns S_OK whatever happens inside, and no
// method adds or drops a reference on anything the host passes in. Texts are 8-bit, NUL-ended.
#pragma once

#include "host/host_log.h"
#include "host/qso_record.h"
#include "host/table_rows.h"
#include "platform/com.h"

#include <cstdint>

// CheckEntry's flags.
enum CheckEntryFlags : std::uint32_t {
    kCheckCallSign = 1,     // the whole value 1: copy the call into the key field, give the message
    kCheckNoLogSearch = 2,  // bit: do not search the host's log for an earlier QSO
};
// Bytes CheckEntry may write into its message buffer, NUL included.
constexpr int kCheckMessageSize = 100;

struct IContest : IUnknown {
    // The module's own constant tables and name, never freed; each output may be NULL (skipped).
    virtual HRESULT STDMETHODCALLTYPE GetContestInfo(const BandEntry** bands, const ColumnEntry** columns,
                                                     const char** displayName) = 0;  // 3
    // Scores a logged QSO (counted when its status is a space); writes its key and multiplier
    // number fields into its exchange; reports to the score display.
    virtual HRESULT STDMETHODCALLTYPE AddQso(QsoRecord* qso) = 0;  // 4
    // Takes a QSO that AddQso scored back out of the score; does not write the exchange.
    virtual HRESULT STDMETHODCALLTYPE RemoveQso(QsoRecord* qso) = 0;  // 5
    // Clears the score, the multiplier table and the page counters; titles the display's column 1.
    virtual HRESULT STDMETHODCALLTYPE ResetScore() = 0;  // 6
    // Checks a QSO while it is typed: may fill its name and number from an earlier QSO of the host
    // log and write its key field; always writes *verdict (-1 no check, 0 not new, 1 new
    // multiplier); writes at most kCheckMessageSize bytes to message only for a new multiplier
    // with flags kCheckCallSign. Inserts nothing into the multiplier table.
    virtual HRESULT STDMETHODCALLTYPE CheckEntry(QsoRecord* qso, std::int32_t fieldOffset, std::int32_t* verdict,
                                                 std::uint32_t flags, char* message) = 0;  // 7
    // Opens the multiplier display through its server, once; a server that fails is tried again
    // on the next call.
    virtual HRESULT STDMETHODCALLTYPE ShowMultDisplay(std::uint32_t unused) = 0;  // 8
    // Runs the modal setup dialog owned by `parent` (may be NULL); S_OK after OK, Cancel, or a
    // dialog that cannot be shown.
    virtual HRESULT STDMETHODCALLTYPE RunSetup(std::uint32_t unused1, HWND parent, std::uint32_t unused3,
                                               std::uint32_t unused4) = 0;  // 9
    // Writes 1.
    virtual HRESULT STDMETHODCALLTYPE Slot10(std::int32_t* value) = 0;  // 10
    // Keeps `host` without a reference (may be NULL) and fetches its score display through
    // KARVCORE, holding one reference on it and releasing the one it held before.
    virtual HRESULT STDMETHODCALLTYPE AttachHost(IHostLog* host) = 0;  // 11
    // E_FAIL.
    virtual HRESULT STDMETHODCALLTYPE Slot12(std::uint32_t, std::uint32_t) = 0;  // 12
    virtual HRESULT STDMETHODCALLTYPE Slot13(std::uint32_t, std::uint32_t) = 0;  // 13
    // Writes 0 unless value is NULL.
    virtual HRESULT STDMETHODCALLTYPE Slot14(std::uint32_t, std::uint32_t, std::int32_t* value) = 0;  // 14
    virtual HRESULT STDMETHODCALLTYPE Slot15(std::uint32_t, std::uint32_t, std::uint32_t) = 0;        // 15
    // Adds a counted QSO to the current log-sheet page's counters; reads only.
    virtual HRESULT STDMETHODCALLTYPE AddPageQso(QsoRecord* qso) = 0;  // 16
    // Writes the page's footer into `size` bytes of text (cut, NUL-padded; nothing when size is 0)
    // and starts a new page.
    virtual HRESULT STDMETHODCALLTYPE GetPageFooter(char* text, std::uint32_t size) = 0;  // 17
    // Writes 0 unless value is NULL.
    virtual HRESULT STDMETHODCALLTYPE Slot18(std::uint32_t, std::int32_t* value) = 0;  // 18
    // Writes an empty text; S_FALSE.
    virtual HRESULT STDMETHODCALLTYPE Slot19(std::uint32_t, std::uint32_t, char* text) = 0;  // 19
    // E_NOTIMPL.
    virtual HRESULT STDMETHODCALLTYPE Slot20(std::uint32_t, std::uint32_t, std::uint32_t) = 0;  // 20
    virtual HRESULT STDMETHODCALLTYPE Slot21(std::uint32_t, std::uint32_t, std::uint32_t) = 0;  // 21
};

struct IContestForms : IUnknown {
    // Produce nothing.
    virtual HRESULT STDMETHODCALLTYPE ProduceTextForm(std::uint32_t, std::uint32_t) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE ProduceRtfForm(std::uint32_t, std::uint32_t) = 0;   // 4
};

// The column texts are fixed-width and take at most 15 bytes of the caller's buffer.
constexpr int kColumnTextSize = 15;

struct IContestReport : IUnknown {
    // S_OK when the operator's name and number are both filled in, else S_FALSE, after a warning
    // box owned by `parent` when it is not NULL.
    virtual HRESULT STDMETHODCALLTYPE ValidateSetup(HWND parent) = 0;  // 3
    // Keeps the station's own call sign, cut to 19 characters.
    virtual HRESULT STDMETHODCALLTYPE SetOwnCall(const char* callSign) = 0;  // 4
    // Writes 0.
    virtual HRESULT STDMETHODCALLTYPE Slot5(std::int16_t* value) = 0;  // 5
    // E_INVALIDARG.
    virtual HRESULT STDMETHODCALLTYPE Slot6(std::uint32_t, std::uint32_t) = 0;  // 6
    // Writes the contest's name, 15 bytes.
    virtual HRESULT STDMETHODCALLTYPE GetContestName(char* text) = 0;  // 7
    // Writes the score: multipliers times the points made on the contest's bands.
    virtual HRESULT STDMETHODCALLTYPE GetScore(std::int32_t* score) = 0;  // 8
    // Writes 3, in 16 bits.
    virtual HRESULT STDMETHODCALLTYPE GetSentColumnCount(std::int16_t* count) = 0;  // 9
    // Writes sent column `column` (low 16 bits; 0 to 2, any other the empty text); qso is not read.
    virtual HRESULT STDMETHODCALLTYPE FormatSentColumn(QsoRecord* qso, std::int32_t column, char* text) = 0;  // 10
    // Writes 3, in 16 bits.
    virtual HRESULT STDMETHODCALLTYPE GetReceivedColumnCount(std::int16_t* count) = 0;  // 11
    // Writes the QSO's received column `column` as FormatSentColumn does; reads no field of the
    // exchange past its width.
    virtual HRESULT STDMETHODCALLTYPE FormatReceivedColumn(QsoRecord* qso, std::int32_t column, char* text) = 0;  // 12
};

struct IContestTotals : IUnknown {
    // Writes the multiplier total and the points made on the contest's bands.
    virtual HRESULT STDMETHODCALLTYPE GetTotals(std::int32_t* multipliers, std::int32_t* points) = 0;  // 3
    // Writes the QSO's points, 1 for any QSO.
    virtual HRESULT STDMETHODCALLTYPE GetQsoPoints(QsoRecord* qso, std::int32_t* points) = 0;  // 4
};
