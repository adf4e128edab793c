// ContestModule: the one COM object per log. It holds the whole state of the module for that
// log in one allocation, answers IContest itself and the other interfaces through tear-offs and
// its persistence object.
#pragma once

#include "contest/contest_module_base.h"
#include "contest/exchange_layout.h"
#include "contest/mult_table.h"
#include "contest/tear_offs.h"
#include "host/mult_display_interfaces.h"

class ContestPersistence;  // contest/contest_parts.h
class MultDisplaySource;

constexpr int kOperatorNameSize = 16;
constexpr int kMemberNumberSize = 5;
constexpr int kOwnCallSize = 20;

class ContestModule final : public ContestModuleBase {
public:
    // Leaves the count at 0: the creator takes the first reference.
    explicit ContestModule(IUnknown* outer);

    // IUnknown, through the interface map (contest_module.cpp).
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;

    // IContest: the tables and the unused slots in contest_module.cpp; AddQso, RemoveQso and
    // ResetScore in qso_scoring.cpp; CheckEntry in entry_check.cpp; ShowMultDisplay in
    // display/show_mult_display.cpp; RunSetup in station/operator_setup.cpp; AddPageQso and
    // GetPageFooter in station/log_sheet.cpp.
    HRESULT STDMETHODCALLTYPE GetContestInfo(const BandEntry** bands, const ColumnEntry** columns,
                                             const char** displayName) override;
    HRESULT STDMETHODCALLTYPE AddQso(QsoRecord* qso) override;
    HRESULT STDMETHODCALLTYPE RemoveQso(QsoRecord* qso) override;
    HRESULT STDMETHODCALLTYPE ResetScore() override;
    HRESULT STDMETHODCALLTYPE CheckEntry(QsoRecord* qso, std::int32_t fieldOffset, std::int32_t* verdict,
                                         std::uint32_t flags, char* message) override;
    HRESULT STDMETHODCALLTYPE ShowMultDisplay(std::uint32_t unused) override;
    HRESULT STDMETHODCALLTYPE RunSetup(std::uint32_t, HWND parent, std::uint32_t, std::uint32_t) override;
    HRESULT STDMETHODCALLTYPE Slot10(std::int32_t* value) override;
    HRESULT STDMETHODCALLTYPE AddPageQso(QsoRecord* qso) override;
    HRESULT STDMETHODCALLTYPE GetPageFooter(char* text, std::uint32_t size) override;
    HRESULT STDMETHODCALLTYPE Slot19(std::uint32_t, std::uint32_t, char* text) override;

    // Operations behind the tear-offs: ValidateSetup and SetOwnCall in station/operator_setup.cpp;
    // GetTotals and GetQsoPoints in qso_scoring.cpp; the forms, the name, the score and the
    // columns in station/log_sheet.cpp.
    HRESULT ProduceTextForm(std::uint32_t, std::uint32_t);
    HRESULT ProduceRtfForm(std::uint32_t, std::uint32_t);
    HRESULT ValidateSetup(HWND parent);
    HRESULT SetOwnCall(const char* callSign);
    HRESULT GetContestName(char* text);
    HRESULT GetScore(std::int32_t* score);
    HRESULT GetSentColumnCount(std::int16_t* count);
    HRESULT FormatSentColumn(QsoRecord* qso, std::int32_t column, char* text);
    HRESULT GetReceivedColumnCount(std::int16_t* count);
    HRESULT FormatReceivedColumn(QsoRecord* qso, std::int32_t column, char* text);
    HRESULT GetTotals(std::int32_t* multipliers, std::int32_t* points);
    HRESULT GetQsoPoints(QsoRecord* qso, std::int32_t* points);

    // Scoring rules (qso_scoring.cpp).
    std::int32_t ComputeScore() const;
    static std::int32_t QsoPoints(const QsoRecord* qso);
    static void WriteMultNumber(std::int32_t value, char* field, std::int16_t width);

    ExchangeLayout layout;
    char operatorName[kOperatorNameSize] = {};
    char memberNumber[kMemberNumberSize] = {};
    FormsTearOff formsTearOff{this};
    ReportTearOff reportTearOff{this};
    char ownCall[kOwnCallSize] = {};
    TotalsTearOff totalsTearOff{this};
    std::int32_t bandPoints[kBucketCount] = {};
    IMultDisplayWindow* displayWindow = nullptr;  // one reference held
    MultDisplaySource* displaySource = nullptr;   // one reference held
    MultTable multTable;
    std::int32_t multTotal = 0;
    IMultDisplayManager* displayManager = nullptr;  // one reference held
    ContestPersistence* persistence = nullptr;      // owned
    IUnknown* const controllingUnknown;             // no reference held
    std::int32_t pageQsos = 0;
    std::int32_t pagePoints = 0;
    std::int32_t pageMults = 0;

private:
    ~ContestModule() override;

    // The scoring rules' steps (qso_scoring.cpp).
    int BucketOf(const QsoRecord& qso) const;
    std::int32_t InBandPoints() const;
    // Copies the key field into `key`, never reading past the field.
    void ReadKeyField(const QsoRecord& qso, char (&key)[kKeySlotSize]) const;
    void ReportBandRow(int bucket, const std::int16_t (&deltas)[2]);
};
