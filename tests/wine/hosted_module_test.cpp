// The hosted module as the programs open it: the factory found through COM, one contest object
// asked once for each interface the host uses, its tables, and the exchange columns found by
// title. A fake factory registered for CLSID_TorvaneContest in this process stands in for the DLL,
// so each way a module can fall short is one row, and the program's message is checked whole.
#include "tools/host_side/hosted_module.h"
#include "host/contest_interfaces.h"
#include "host/guids.h"
#include "tests/support/counting_unknown.h"
#include "tests/support/hresult.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A contest object that answers only what HostedModule asks: its interfaces (counting each
// query) and GetContestInfo. One reference count for all three interfaces, starting at the
// test's own; it deletes nothing.
class FakeContest final : public IContest, public IContestTotals, public IContestReport {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override {
        *ppv = nullptr;
        if (SameGuid(iid, IID_IContestTotals)) {
            ++totalsQueries;
            if (answersTotals) *ppv = static_cast<IContestTotals*>(this);
        } else if (SameGuid(iid, IID_IContestReport)) {
            ++reportQueries;
            if (answersReport) *ppv = static_cast<IContestReport*>(this);
        } else if (SameGuid(iid, IID_IContest) || SameGuid(iid, IID_IUnknown)) {
            *ppv = static_cast<IContest*>(this);
        }
        if (*ppv == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }

    HRESULT STDMETHODCALLTYPE GetContestInfo(const BandEntry** bandTable, const ColumnEntry** columnTable,
                                             const char** name) override {
        if (bandTable != nullptr) *bandTable = bands;
        if (columnTable != nullptr) *columnTable = columns;
        if (name != nullptr) *name = displayName;
        return S_OK;
    }

    // Nothing else is HostedModule's to call.
    HRESULT STDMETHODCALLTYPE AddQso(QsoRecord*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveQso(QsoRecord*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ResetScore() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CheckEntry(QsoRecord*, std::int32_t, std::int32_t*, std::uint32_t, char*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ShowMultDisplay(std::uint32_t) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RunSetup(std::uint32_t, HWND, std::uint32_t, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Slot10(std::int32_t*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AttachHost(IHostLog*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Slot12(std::uint32_t, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Slot13(std::uint32_t, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Slot14(std::uint32_t, std::uint32_t, std::int32_t*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Slot15(std::uint32_t, std::uint32_t, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddPageQso(QsoRecord*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPageFooter(char*, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Slot18(std::uint32_t, std::int32_t*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Slot19(std::uint32_t, std::uint32_t, char*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Slot20(std::uint32_t, std::uint32_t, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Slot21(std::uint32_t, std::uint32_t, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTotals(std::int32_t*, std::int32_t*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetQsoPoints(QsoRecord*, std::int32_t*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ValidateSetup(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetOwnCall(const char*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Slot5(std::int16_t*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Slot6(std::uint32_t, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetContestName(char*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetScore(std::int32_t*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSentColumnCount(std::int16_t*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FormatSentColumn(QsoRecord*, std::int32_t, char*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetReceivedColumnCount(std::int16_t*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FormatReceivedColumn(QsoRecord*, std::int32_t, char*) override { return E_NOTIMPL; }

    ULONG references = 1;  // the test's own
    int totalsQueries = 0, reportQueries = 0;
    bool answersTotals = true, answersReport = true;
    const BandEntry* bands = nullptr;
    const ColumnEntry* columns = nullptr;
    const char* displayName = nullptr;
};

// The class factory a module's DLL would hand out: it gives `contest`, or fails with `result`.
class FakeFactory final : public CountingUnknown<IClassFactory> {
public:
    explicit FakeFactory(FakeContest& contest) : contest_(contest) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override {
        *ppv = nullptr;
        if (!SameGuid(iid, IID_IClassFactory) && !SameGuid(iid, IID_IUnknown)) return E_NOINTERFACE;
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** ppv) override {
        ++creations;
        EXPECT_EQ(outer, nullptr);
        EXPECT_TRUE(SameGuid(iid, IID_IContest)) << "the host asks for IContest";
        *ppv = nullptr;
        if (FAILED(result)) return result;
        return givesObject ? contest_.QueryInterface(iid, ppv) : S_OK;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

    int creations = 0;
    HRESULT result = S_OK;
    bool givesObject = true;  // false: S_OK and no object

private:
    FakeContest& contest_;
};

const BandEntry kBands[] = {{180000, 200000, 0, "160"}, {0, 0, 0, nullptr}};
const char kDisplayName[] = "Fake Contest";

// Columns as a module lays them out; NAME and ID/SPC away from where the real module puts them.
const ColumnEntry kColumns[] = {
    {"CALL", 13, kCallSignColumnOffset, 0}, {"NAME", 9, 20, 0}, {"ID/SPC", 4, 2, 0}, {nullptr, 0, 0, 0}};
// NAME ends on the exchange buffer's last byte: still inside it.
const ColumnEntry kNameAtTheEnd[] = {{"ID/SPC", 4, 0, 0}, {"NAME", 9, 27, 0}, {nullptr, 0, 0, 0}};
const ColumnEntry kNoName[] = {{"CALL", 13, kCallSignColumnOffset, 0}, {"ID/SPC", 4, 2, 0}, {nullptr, 0, 0, 0}};
const ColumnEntry kNoNumber[] = {{"CALL", 13, kCallSignColumnOffset, 0}, {"NAME", 9, 20, 0}, {nullptr, 0, 0, 0}};
const ColumnEntry kNamePastTheBuffer[] = {{"NAME", 9, 28, 0}, {"ID/SPC", 4, 2, 0}, {nullptr, 0, 0, 0}};
const ColumnEntry kNameOnTheCallSign[] = {
    {"NAME", 9, kCallSignColumnOffset, 0}, {"ID/SPC", 4, 2, 0}, {nullptr, 0, 0, 0}};
const ColumnEntry kNumberWithoutWidth[] = {{"NAME", 9, 20, 0}, {"ID/SPC", 0, 2, 0}, {nullptr, 0, 0, 0}};
// The host reads the last column of a title: a good NAME before a bad one does not help.
const ColumnEntry kLastNameBad[] = {{"NAME", 9, 20, 0}, {"ID/SPC", 4, 2, 0}, {"NAME", 9, 30, 0}, {nullptr, 0, 0, 0}};

const char kNoInterfaces[] = "the module does not answer IContestReport and IContestTotals";
const char kNoTables[] = "the module gives no band or column table, or no name";
const char kNoFields[] = "the module's column table has no NAME and ID/SPC fields inside the exchange buffer";

// A module with everything in place, and one thing spoilt by a row.
struct FakeModule {
    FakeModule() : factory(contest) {
        contest.bands = kBands;
        contest.columns = kColumns;
        contest.displayName = kDisplayName;
    }
    FakeContest contest;
    FakeFactory factory;
};

struct OpenCase {
    const char* name;
    void (*spoil)(FakeModule&);
    std::string error;             // empty: Open succeeds
    int nameOffset, numberOffset;  // the fields found, when it does (widths 9 and 4)
};

void Untouched(FakeModule&) {}

class HostedModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_HR(S_OK, CoInitialize(nullptr));
        ChooseModuleSource({ModuleSource::Kind::kRegistered, ""});
    }
    void TearDown() override {
        ChooseModuleSource({});
        CoUninitialize();
    }

    // The factory as the class of CLSID_TorvaneContest for this process: found before the registry.
    void Register(FakeFactory& factory) {
        ASSERT_HR(S_OK, CoRegisterClassObject(CLSID_TorvaneContest, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                              &cookie_));
    }
    void Revoke() { EXPECT_HR(S_OK, CoRevokeClassObject(cookie_)); }

private:
    DWORD cookie_ = 0;
};

TEST_F(HostedModuleTest, OpensAModuleThatAnswersEverythingAndSaysWhatIsMissingOtherwise) {
    const std::string notCreated = "the contest module could not be created (";
    const OpenCase cases[] = {
        {"everything there", Untouched, "", 20, 2},
        {"NAME ends on the buffer's last byte", [](FakeModule& m) { m.contest.columns = kNameAtTheEnd; }, "", 27, 0},
        {"creation fails", [](FakeModule& m) { m.factory.result = E_OUTOFMEMORY; }, notCreated + "0x8007000E)", 0, 0},
        {"S_OK and no object", [](FakeModule& m) { m.factory.givesObject = false; }, notCreated + "0x00000000)", 0, 0},
        {"no IContestTotals", [](FakeModule& m) { m.contest.answersTotals = false; }, kNoInterfaces, 0, 0},
        {"no IContestReport", [](FakeModule& m) { m.contest.answersReport = false; }, kNoInterfaces, 0, 0},
        {"no band table", [](FakeModule& m) { m.contest.bands = nullptr; }, kNoTables, 0, 0},
        {"no column table", [](FakeModule& m) { m.contest.columns = nullptr; }, kNoTables, 0, 0},
        {"no name", [](FakeModule& m) { m.contest.displayName = nullptr; }, kNoTables, 0, 0},
        {"no NAME column", [](FakeModule& m) { m.contest.columns = kNoName; }, kNoFields, 0, 0},
        {"no ID/SPC column", [](FakeModule& m) { m.contest.columns = kNoNumber; }, kNoFields, 0, 0},
        {"NAME past the buffer", [](FakeModule& m) { m.contest.columns = kNamePastTheBuffer; }, kNoFields, 0, 0},
        {"NAME on the call sign", [](FakeModule& m) { m.contest.columns = kNameOnTheCallSign; }, kNoFields, 0, 0},
        {"ID/SPC without width", [](FakeModule& m) { m.contest.columns = kNumberWithoutWidth; }, kNoFields, 0, 0},
        {"the last NAME outside", [](FakeModule& m) { m.contest.columns = kLastNameBad; }, kNoFields, 0, 0},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeModule fake;
        c.spoil(fake);
        FakeContest& contest = fake.contest;
        FakeFactory& factory = fake.factory;
        Register(factory);
        {
            HostedModule module;
            std::string error;
            bool notRegistered = true;
            const bool opened = module.Open(error, notRegistered);
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(opened, c.error.empty());
            EXPECT_FALSE(notRegistered);
            EXPECT_EQ(factory.creations, 1);
            if (factory.givesObject && SUCCEEDED(factory.result)) {
                EXPECT_EQ(contest.totalsQueries, 1) << "each interface is asked for once";
                EXPECT_EQ(contest.reportQueries, 1);
            }
            if (opened) {
                EXPECT_EQ(module.First().contest.Get(), static_cast<IContest*>(&contest));
                EXPECT_TRUE(module.First().Complete());
                EXPECT_EQ(module.Bands(), kBands);
                EXPECT_STREQ(module.DisplayName(), kDisplayName);
                EXPECT_EQ(module.Fields().name.offset, c.nameOffset);
                EXPECT_EQ(module.Fields().name.width, 9);
                EXPECT_EQ(module.Fields().number.offset, c.numberOffset);
                EXPECT_EQ(module.Fields().number.width, 4);
            }
        }
        Revoke();
        EXPECT_EQ(contest.references, 1u) << "the module keeps no reference on the object when it goes";
        EXPECT_EQ(factory.references, 1u) << "nor on the factory";
    }
}

TEST_F(HostedModuleTest, MakesEachNewContestFromTheSameFactoryAndClearsOneThatFailed) {
    FakeModule fake;
    FakeContest& contest = fake.contest;
    FakeFactory& factory = fake.factory;
    Register(factory);
    {
        HostedModule module;
        std::string error;
        bool notRegistered = false;
        ASSERT_TRUE(module.Open(error, notRegistered)) << error;
        Revoke();  // the module holds the factory it found: no second look-up

        HostedContest next;
        EXPECT_HR(S_OK, module.NewContest(next));
        EXPECT_TRUE(next.Complete());
        EXPECT_EQ(factory.creations, 2);
        EXPECT_EQ(contest.totalsQueries, 2);
        EXPECT_EQ(contest.reportQueries, 2);
        EXPECT_EQ(contest.references, 7u) << "the test's, and three for each of the two objects";

        factory.result = E_OUTOFMEMORY;
        EXPECT_HR(E_OUTOFMEMORY, module.NewContest(next));
        EXPECT_FALSE(next.contest);
        EXPECT_FALSE(next.totals);
        EXPECT_FALSE(next.report);
        EXPECT_EQ(contest.references, 4u) << "what the failed one held is released";
    }
    EXPECT_EQ(contest.references, 1u);
    EXPECT_EQ(factory.references, 1u);
}

}  // namespace
