// The contest object's frame as the host sees it: method order through raw table slots, the
// interface map, one reference count behind every interface, and what destruction releases.
#include "contest/contest_module.h"
#include "contest/contest_tables.h"
#include "display/display_server.h"
#include "host/guids.h"
#include "module/class_factory.h"
#include "station/contest_persistence.h"
#include "tests/fakes/fake_karvcore.h"
#include "tests/fakes/recording_score_display.h"
#include "tests/fakes/test_qso.h"
#include "tests/support/counting_unknown.h"
#include "tests/support/hresult.h"
#include "tests/support/unused_host_log_slots.h"
#include "tests/support/vtable_call.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Refusing this arbitrary identifier, beside the two real COM ones in kUnmappedIids, shows that
// the map turns away whatever it does not list.
const IID kUnlistedIid = {0x12345678, 0x9ABC, 0xDEF0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}};

// A global, because CountDestroyed is handed over as a plain function with no context argument.
// SetUp zeroes it; a test that makes further objects either zeroes it again or leaves its count
// for TearDown to start from.
int destroyedCount = 0;
void CountDestroyed() { ++destroyedCount; }

// The object keeps the host's log without a reference: any count change on it is a fault.
class UntouchableHostLog final : public UnusedHostLogSlots {
public:
    // Clears the output before refusing, as COM asks of a failed QueryInterface, so that the
    // caller is left with null and not a stale pointer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        ADD_FAILURE() << "QueryInterface on the host log";
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // ADD_FAILURE marks the test as failed without leaving the function, so a plausible count is
    // still returned and the remaining expectations run.
    ULONG STDMETHODCALLTYPE AddRef() override {
        ADD_FAILURE() << "AddRef on the host log";
        return 2;
    }
    ULONG STDMETHODCALLTYPE Release() override {
        ADD_FAILURE() << "Release on the host log";
        return 0;
    }
    // The lookups leave their outputs unwritten. GetQso fails outright, while the S_FALSE from
    // FindCallOnBand still passes SUCCEEDED, so a caller has to compare it with S_OK.
    HRESULT STDMETHODCALLTYPE GetQso(std::uint32_t, QsoRecord**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE FindCallOnBand(QsoRecord*, std::int32_t, std::int32_t, std::int32_t*) override {
        return S_FALSE;
    }
};

// The name goes into the SCOPED_TRACE text. The identifier is held by address, which is also the
// form in which slot 0 takes it.
struct NamedIid {
    const char* name;
    const IID* iid;
};
// The order is shared with the `canonical` array in the interface map test, which is indexed by
// the same position. A row added or moved here needs the same change there.
const NamedIid kMappedIids[] = {
    {"IUnknown", &IID_IUnknown},
    {"IContest", &IID_IContest},
    {"IContestForms", &IID_IContestForms},
    {"IContestReport", &IID_IContestReport},
    {"IContestTotals", &IID_IContestTotals},
    {"IPersistStorage", &IID_IPersistStorage},
};
// IPersistStorage derives from IPersist and is mapped, yet IPersist is refused: being the base of
// a mapped interface is not enough.
const NamedIid kUnmappedIids[] = {
    {"IPersist", &IID_IPersist}, {"IClassFactory", &IID_IClassFactory}, {"unlisted", &kUnlistedIid}};

// A module made as the factory makes it, with the test's own reference, attached to a host whose
// score display counts its references.
class ContestObject : public ::testing::Test {
protected:
    void SetUp() override {
        fake_karvcore::Reset();
        // Set after Reset and before NewAttachedModule, because AttachHost fetches the display
        // from the fake at that moment.
        fake_karvcore::Get().scoreDisplay = &display;
        destroyedCount = 0;
        module = NewAttachedModule();
        ASSERT_NE(module, nullptr);
        // One reference is the display's own and one is the module's. Later counts build on this:
        // 3 with a second attached object, 1 once the module lets go.
        ASSERT_EQ(display.references, 2u);
    }
    void TearDown() override {
        // Null when creation failed, since TearDown still runs after a fatal failure in SetUp, or
        // when the test released the module itself and cleared the pointer.
        if (module != nullptr) {
            // Compared with the count so far and not with 1, because a test may have destroyed
            // other objects. CreationStartsAtCountZeroAndTheFirstQueryTakesOne arrives here with 1
            // and has to leave with 2.
            const int before = destroyedCount;
            EXPECT_EQ(module->Release(), 0u) << "a reference was left behind";
            EXPECT_EQ(destroyedCount, before + 1);
        }
        EXPECT_EQ(display.references, 1u) << "score display references unbalanced";
        fake_karvcore::Reset();
    }

    // The caller owns the one reference on the returned object and must release it. Creation gives
    // a count of 0, so the explicit AddRef is what makes that reference, and it is taken before
    // AttachHost puts the object to use.
    ContestModule* NewAttachedModule() {
        ContestModule* made = CreateContestObject(kContestClassIndex, nullptr, CountDestroyed);
        if (made == nullptr) return nullptr;
        EXPECT_EQ(made->referenceCount, 0);
        made->AddRef();
        EXPECT_HR(S_OK, made->AttachHost(&hostLog));
        return made;
    }

    // The pointer that the interface map hands out for `iid`, with no reference kept for it.
    void* Answer(const IID& iid) {
        void* answer = nullptr;
        EXPECT_HR(S_OK, module->QueryInterface(iid, &answer));
        // The query's reference is given back at once, so the pointer stays usable just as long as
        // the fixture's own reference keeps the object alive. The cast relies on COM interfaces
        // beginning with the IUnknown slots.
        if (answer != nullptr) static_cast<IUnknown*>(answer)->Release();
        return answer;
    }

    RecordingScoreDisplay display;
    // Nothing counts references on it, so its lifetime has to cover the module's. As a fixture
    // member it does: TearDown releases the module before the members are destroyed.
    UntouchableHostLog hostLog;
    ContestModule* module = nullptr;
};

// ---- Method order ----

// Positions whose whole behaviour is a fixed answer, called through the table as the host does.
struct FixedAnswer {
    // Zero-based index into the method table. QueryInterface, AddRef and Release take 0 to 2, so
    // an interface's own methods begin at 3.
    int slot;
    const char* arguments;
    // Lambdas without captures convert to this plain function pointer, which is why `value` and
    // `text` come in as parameters and a row ignores the ones it does not need.
    HRESULT (*call)(void* contest, std::int32_t* value, char* text);
    HRESULT expected;
    std::int32_t valueAfter;  // *value starts at kUntouched
    char textAfter;           // text[0] starts at 'x'
};
// Differs from the 0 and 1 that some rows expect, so an output left alone can be told from one
// that was written.
constexpr std::int32_t kUntouched = 0x5A5A5A5A;

// A row stands for an argument pattern, not a slot. Slots 14 and 18 come twice: given a pointer
// they write 0 through it, and given null they write nothing, with S_OK both times. Slots with a
// visible effect are left to the next test.
const FixedAnswer kFixedAnswers[] = {
    // RunSetup answers S_OK whatever the dialog does. Neither test program can show it: the
    // native build has no windows, and the Windows one carries no dialog 104.
    {9, "0, no parent, 0, 0", [](void* c, std::int32_t*, char*) { return CallSlot<HRESULT>(c, 9, 0u, HWND{}, 0u, 0u); },
     S_OK, kUntouched, 'x'},
    {10, "value", [](void* c, std::int32_t* v, char*) { return CallSlot<HRESULT>(c, 10, v); }, S_OK, 1, 'x'},
    {12, "1, 2", [](void* c, std::int32_t*, char*) { return CallSlot<HRESULT>(c, 12, 1u, 2u); }, E_FAIL, kUntouched,
     'x'},
    {13, "1, 2", [](void* c, std::int32_t*, char*) { return CallSlot<HRESULT>(c, 13, 1u, 2u); }, S_OK, kUntouched, 'x'},
    {14, "1, 2, value", [](void* c, std::int32_t* v, char*) { return CallSlot<HRESULT>(c, 14, 1u, 2u, v); }, S_OK, 0,
     'x'},
    {14, "1, 2, NULL",
     [](void* c, std::int32_t*, char*) {
         // The cast gives CallSlot a pointer type to deduce; a bare nullptr would be deduced as
         // nullptr_t, which is not the parameter type of the method behind the slot.
         return CallSlot<HRESULT>(c, 14, 1u, 2u, static_cast<std::int32_t*>(nullptr));
     },
     S_OK, kUntouched, 'x'},
    {15, "1, 2, 3", [](void* c, std::int32_t*, char*) { return CallSlot<HRESULT>(c, 15, 1u, 2u, 3u); }, S_OK,
     kUntouched, 'x'},
    {18, "1, value", [](void* c, std::int32_t* v, char*) { return CallSlot<HRESULT>(c, 18, 1u, v); }, S_OK, 0, 'x'},
    {18, "1, NULL",
     [](void* c, std::int32_t*, char*) { return CallSlot<HRESULT>(c, 18, 1u, static_cast<std::int32_t*>(nullptr)); },
     S_OK, kUntouched, 'x'},
    {19, "1, 2, text", [](void* c, std::int32_t*, char* t) { return CallSlot<HRESULT>(c, 19, 1u, 2u, t); }, S_FALSE,
     kUntouched, '\0'},
    {20, "1, 2, 3", [](void* c, std::int32_t*, char*) { return CallSlot<HRESULT>(c, 20, 1u, 2u, 3u); }, E_NOTIMPL,
     kUntouched, 'x'},
    {21, "1, 2, 3", [](void* c, std::int32_t*, char*) { return CallSlot<HRESULT>(c, 21, 1u, 2u, 3u); }, S_OK,
     kUntouched, 'x'},
};

TEST_F(ContestObject, FixedAnswerPositionsOfIContest) {
    for (const FixedAnswer& row : kFixedAnswers) {
        SCOPED_TRACE("position " + std::to_string(row.slot) + " (" + row.arguments + ")");
        // Both outputs start afresh for each row, so a write by one row cannot hide a missing
        // write in the next.
        std::int32_t value = kUntouched;
        char text[4] = {'x', 'y', 'z', '\0'};
        EXPECT_HR(row.expected, row.call(static_cast<IContest*>(module), &value, text));
        EXPECT_EQ(value, row.valueAfter);
        EXPECT_EQ(text[0], row.textAfter);
        EXPECT_EQ(text[1], 'y') << "only the first byte is written";
        EXPECT_EQ(module->referenceCount, 1);
    }
    EXPECT_TRUE(display.TakeCalls().empty()) << "fixed answers send nothing";
    // SetUp's attach already put this one entry in the fake's list; a row that reached KARVCORE
    // would have added another.
    EXPECT_EQ(fake_karvcore::Get().calls, Calls{"GetScoreDisplay"}) << "only AttachHost's fetch reached KARVCORE";
}

int progIdLookups = 0;
// Stands in for the system's ProgID lookup, so the result does not depend on which servers are
// registered on the machine. The counter is global because a plain function pointer carries no
// state.
HRESULT WINAPI RefuseProgId(LPCOLESTR, CLSID*) {
    ++progIdLookups;
    return REGDB_E_CLASSNOTREG;
}

TEST_F(ContestObject, NamedPositionsOfIContestReachTheirOperations) {
    // Converted to IContest* before it becomes void*, because void* forgets the base class.
    // CallSlot needs the exact address at which that interface's table pointer lies.
    void* const contest = static_cast<IContest*>(module);
    module->ResetScore();
    // Discards whatever was recorded up to here, so the exact call lists below hold just what
    // slots 4 and 5 send.
    display.TakeCalls();

    void* answer = nullptr;
    EXPECT_HR(S_OK, CallSlot<HRESULT>(contest, 0, &IID_IContest, &answer));  // REFIID travels as a pointer
    EXPECT_EQ(answer, contest);
    // The fixture holds 1 and the query through slot 0 made it 2, so AddRef answers 3. The two
    // releases give back that AddRef and the query's reference, leaving 1 again.
    EXPECT_EQ(CallSlot<ULONG>(contest, 1), 3u);
    EXPECT_EQ(CallSlot<ULONG>(contest, 2), 2u);
    EXPECT_EQ(CallSlot<ULONG>(contest, 2), 1u);

    const BandEntry* bands = nullptr;
    EXPECT_HR(S_OK, CallSlot<HRESULT>(contest, 3, &bands, static_cast<const ColumnEntry**>(nullptr),
                                      static_cast<const char**>(nullptr)));
    EXPECT_EQ(bands, bandTable);

    TestQso qso("ABC", 2);
    EXPECT_HR(S_OK, CallSlot<HRESULT>(contest, 4, qso.record()));
    EXPECT_EQ(qso.Text(11), "1") << "AddQso numbers the new multiplier";
    EXPECT_EQ(display.TakeCalls(), (Calls{"AddToBandRow(2,2,{0,1})", "SetScore(1)"}));
    // Slot 5 undoes slot 4 for the same record: the same two leading arguments, but {0,-1} in
    // place of {0,1}, and the score goes from 1 back to 0.
    EXPECT_HR(S_OK, CallSlot<HRESULT>(contest, 5, qso.record()));
    EXPECT_EQ(display.TakeCalls(), (Calls{"AddToBandRow(2,2,{0,-1})", "SetScore(0)"}));

    // Planted by hand so that the reset has a value to clear.
    module->multTotal = 5;
    EXPECT_HR(S_OK, CallSlot<HRESULT>(contest, 6));
    EXPECT_EQ(module->multTotal, 0) << "ResetScore";

    TestQso entered("NEW", 1);
    entered.Put(0, "NEW");
    // Starts at a value other than the expected 1, so a call that writes no verdict fails the
    // check.
    std::int32_t verdict = -7;
    char message[kCheckMessageSize] = "";
    EXPECT_HR(S_OK, CallSlot<HRESULT>(contest, 7, entered.record(), std::int32_t{0}, &verdict, std::uint32_t{2},
                                      static_cast<char*>(message)));
    EXPECT_EQ(verdict, 1) << "CheckEntry: the key is a new multiplier";

    // The function table is shared by the whole program, so the copy goes back straight after the
    // call. EXPECT_HR does not leave the test when it fails, so the restore is reached either way.
    // The slot answers S_OK although the lookup is refused.
    const DisplayServerCalls saved = displayServerCalls;
    displayServerCalls.clsidFromProgId = RefuseProgId;
    progIdLookups = 0;
    EXPECT_HR(S_OK, CallSlot<HRESULT>(contest, 8, 0u));
    displayServerCalls = saved;
    EXPECT_EQ(progIdLookups, 1) << "ShowMultDisplay looks the display server up";

    RecordingScoreDisplay second;
    fake_karvcore::Get().scoreDisplay = &second;
    UntouchableHostLog otherLog;
    // Attaching again swaps both host objects. The first display drops from 2 references to 1, and
    // the new log is taken without any call on its AddRef, which would fail the test.
    EXPECT_HR(S_OK, CallSlot<HRESULT>(contest, 11, static_cast<IHostLog*>(&otherLog)));
    EXPECT_EQ(module->hostLog, &otherLog);
    EXPECT_EQ(module->scoreDisplay, &second);
    EXPECT_EQ(display.references, 1u);

    TestQso page("PAGE", 0);
    EXPECT_HR(S_OK, CallSlot<HRESULT>(contest, 16, page.record()));
    EXPECT_EQ(module->pageQsos, 1) << "AddPageQso";
    char footer[200];
    EXPECT_HR(S_OK, CallSlot<HRESULT>(contest, 17, static_cast<char*>(footer), std::uint32_t{sizeof footer}));
    EXPECT_EQ(module->pageQsos, 0) << "GetPageFooter starts the next page";

    // `second` and `otherLog` are locals that end with this test body, before TearDown releases
    // the module. Left attached, they would leave it with pointers to dead objects.
    fake_karvcore::Get().scoreDisplay = &display;  // back to the fixture's host: `second` is let go
    module->AttachHost(&hostLog);
    EXPECT_EQ(second.references, 1u);
}

TEST_F(ContestObject, PositionsOfIContestForms) {
    // The forms interface has a table of its own, so slots 3 and 4 here are different methods from
    // slots 3 and 4 of IContest.
    void* const forms = Answer(IID_IContestForms);
    EXPECT_HR(S_OK, CallSlot<HRESULT>(forms, 3, 1u, 2u));  // ProduceTextForm
    EXPECT_HR(S_OK, CallSlot<HRESULT>(forms, 4, 1u, 2u));  // ProduceRtfForm
    EXPECT_EQ(module->referenceCount, 1);
}

TEST_F(ContestObject, PositionsOfIContestReport) {
    void* const report = Answer(IID_IContestReport);

    EXPECT_HR(S_FALSE, CallSlot<HRESULT>(report, 3, HWND{})) << "ValidateSetup with nothing set up";
    // Has to come before slot 10 below, which prints the call stored here.
    EXPECT_HR(S_OK, CallSlot<HRESULT>(report, 4, "K1ABC"));
    EXPECT_STREQ(module->ownCall, "K1ABC") << "SetOwnCall";

    // Two neighbouring 16-bit values make a write that is too wide visible: a 32-bit store at
    // pair[0] would also change pair[1].
    std::int16_t pair[2] = {0x1234, 0x5678};
    EXPECT_HR(S_OK, CallSlot<HRESULT>(report, 5, &pair[0]));
    EXPECT_EQ(pair[0], 0);
    EXPECT_EQ(pair[1], 0x5678) << "a 16-bit value is written, no more";

    // Zeroes, small numbers and values with the top bit set get the same refusal, so the answer
    // does not hang on one particular pair.
    const std::uint32_t arguments[][2] = {{0, 0}, {1, 2}, {0xFFFFFFFFu, 0x80000000u}};
    for (const auto& args : arguments)
        EXPECT_HR(E_INVALIDARG, CallSlot<HRESULT>(report, 6, args[0], args[1])) << args[0] << ", " << args[1];

    char text[64] = "";
    EXPECT_HR(S_OK, CallSlot<HRESULT>(report, 7, static_cast<char*>(text)));
    EXPECT_STREQ(text, "Dravik Torvane") << "GetContestName";

    TestQso qso("W9XYZ", 1);
    // The score starts from nothing here, so the single QSO that follows accounts for the whole
    // total of 1 read through slot 8.
    module->ResetScore();
    module->AddQso(qso.record());
    std::int32_t score = -1;
    EXPECT_HR(S_OK, CallSlot<HRESULT>(report, 8, &score));
    EXPECT_EQ(score, 1) << "GetScore";

    std::int16_t count = -1;
    EXPECT_HR(S_OK, CallSlot<HRESULT>(report, 9, &count));
    EXPECT_EQ(count, 3) << "GetSentColumnCount";
    EXPECT_HR(S_OK, CallSlot<HRESULT>(report, 10, qso.record(), std::int32_t{0}, static_cast<char*>(text)));
    // The text is padded with blanks to 14 characters, five for the call and nine spaces, which is
    // the width of the CALL column. The std::string makes this a comparison of contents; two char
    // pointers would be compared by address.
    EXPECT_EQ(std::string(text), "K1ABC         ") << "FormatSentColumn shows our own call";
    // Set back to -1 because both column counts are 3: without this, a slot 11 that wrote nothing
    // would pass on the value left by slot 9.
    count = -1;
    EXPECT_HR(S_OK, CallSlot<HRESULT>(report, 11, &count));
    EXPECT_EQ(count, 3) << "GetReceivedColumnCount";
    EXPECT_HR(S_OK, CallSlot<HRESULT>(report, 12, qso.record(), std::int32_t{0}, static_cast<char*>(text)));
    EXPECT_EQ(std::string(text), "W9XYZ         ") << "FormatReceivedColumn shows the QSO's call";
    EXPECT_EQ(module->referenceCount, 1);
}

TEST_F(ContestObject, PositionsOfIContestTotals) {
    void* const totals = Answer(IID_IContestTotals);
    TestQso qso("ABC", 3);
    module->ResetScore();
    module->AddQso(qso.record());

    // Two separate outputs that both end at 1, each starting at -1 so that neither can be skipped
    // unnoticed.
    std::int32_t mults = -1, points = -1;
    EXPECT_HR(S_OK, CallSlot<HRESULT>(totals, 3, &mults, &points));
    EXPECT_EQ(mults, 1);
    EXPECT_EQ(points, 1);
    // Slot 4 is expected to give the same 1 as slot 3 did, so the old value has to go first.
    points = -1;
    EXPECT_HR(S_OK, CallSlot<HRESULT>(totals, 4, qso.record(), &points));
    EXPECT_EQ(points, 1) << "GetQsoPoints";
}

// ---- Interface map ----

TEST_F(ContestObject, EveryInterfaceReachesEveryOtherAndIUnknownIsOnePointer) {
    void* const contest = static_cast<IContest*>(module);
    // Listed in the order of kMappedIids. IUnknown and IContest share the first pointer, which is
    // the object's COM identity: a query for IUnknown has to give the same address whichever
    // interface is asked. The three tear-offs lie inside the module, while persistence is reached
    // through a pointer.
    void* const canonical[] = {contest,
                               contest,
                               &module->formsTearOff,
                               &module->reportTearOff,
                               &module->totalsTearOff,
                               static_cast<IPersistStorage*>(module->persistence)};
    for (std::size_t from = 0; from < std::size(kMappedIids); ++from) {
        void* const source = Answer(*kMappedIids[from].iid);
        // Fatal on a mismatch, since the inner loop calls through `source` and a wrong pointer
        // there would run an unrelated table.
        ASSERT_EQ(source, canonical[from]) << kMappedIids[from].name << " through IContest";
        for (std::size_t to = 0; to < std::size(kMappedIids); ++to) {
            SCOPED_TRACE(std::string(kMappedIids[to].name) + " through " + kMappedIids[from].name);
            void* answer = nullptr;
            EXPECT_HR(S_OK, CallSlot<HRESULT>(source, 0, kMappedIids[to].iid, &answer));
            EXPECT_EQ(answer, canonical[to]);
            EXPECT_EQ(module->referenceCount, 2) << "the reference goes to the one count";
            // Releasing through the interface just obtained brings the count from 2 back to 1, so
            // each of the 36 pairs starts from the same state.
            EXPECT_EQ(CallSlot<ULONG>(answer, 2), 1u);
        }
    }
}

TEST_F(ContestObject, IdentifiersOutsideTheMapAreRefusedThroughEveryInterface) {
    for (const NamedIid& from : kMappedIids) {
        void* const source = Answer(*from.iid);
        for (const NamedIid& asked : kUnmappedIids) {
            SCOPED_TRACE(std::string(asked.name) + " through " + from.name);
            // Starts as its own address, a handy value that is not null, so the check below proves
            // that the refusal cleared it.
            void* answer = &answer;
            EXPECT_HR(E_NOINTERFACE, CallSlot<HRESULT>(source, 0, asked.iid, &answer));
            EXPECT_EQ(answer, nullptr);
            // A refused query must take no reference; one leaked here would keep the object alive
            // past TearDown's release.
            EXPECT_EQ(module->referenceCount, 1);
        }
    }
}

TEST_F(ContestObject, AddRefAndReleaseThroughEveryInterfaceCountOnTheObject) {
    for (const NamedIid& through : kMappedIids) {
        SCOPED_TRACE(through.name);
        void* const pointer = Answer(*through.iid);
        EXPECT_EQ(CallSlot<ULONG>(pointer, 1), 2u);
        EXPECT_EQ(CallSlot<ULONG>(pointer, 1), 3u);
        // Read from the object itself, not from a return value, to show that a tear-off passes the
        // count on and keeps none of its own.
        EXPECT_EQ(module->referenceCount, 3);
        EXPECT_EQ(CallSlot<ULONG>(pointer, 2), 2u);
        EXPECT_EQ(CallSlot<ULONG>(pointer, 2), 1u);
    }
    EXPECT_EQ(destroyedCount, 0);
}

// ---- Destruction ----

TEST_F(ContestObject, LastReleaseThroughAnyInterfaceDestroysTheObjectOnce) {
    for (const NamedIid& through : kMappedIids) {
        SCOPED_TRACE(through.name);
        destroyedCount = 0;
        ContestModule* object = NewAttachedModule();
        ASSERT_NE(object, nullptr);
        // The display's own reference, the fixture module's and this object's.
        EXPECT_EQ(display.references, 3u);
        void* pointer = nullptr;
        // The interface's reference is taken before the test's own is dropped, so the final
        // release really goes through `pointer`. After it, both `object` and `pointer` dangle, and
        // just the counters may be read.
        ASSERT_HR(S_OK, object->QueryInterface(*through.iid, &pointer));
        EXPECT_EQ(object->Release(), 1u) << "only the interface's reference is left";
        EXPECT_EQ(destroyedCount, 0);
        EXPECT_EQ(CallSlot<ULONG>(pointer, 2), 0u);
        EXPECT_EQ(destroyedCount, 1) << "the destroy callback runs once";
        EXPECT_EQ(display.references, 2u) << "the score display is released once";
    }
}

// A new object belongs to nobody until something takes a reference. The first query brings the
// count from 0 to 1, and no extra Release is owed for the creation itself.
TEST_F(ContestObject, CreationStartsAtCountZeroAndTheFirstQueryTakesOne) {
    ContestModule* fresh = CreateContestObject(kContestClassIndex, nullptr, CountDestroyed);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->referenceCount, 0);
    EXPECT_EQ(fresh->scoreDisplay, nullptr);
    EXPECT_EQ(fresh->hostLog, nullptr);
    EXPECT_NE(fresh->persistence, nullptr);
    void* contest = nullptr;
    EXPECT_HR(S_OK, fresh->QueryInterface(IID_IContest, &contest));
    EXPECT_EQ(contest, static_cast<IContest*>(fresh));
    EXPECT_EQ(fresh->referenceCount, 1);
    EXPECT_EQ(fresh->AddRef(), 2u);
    EXPECT_EQ(fresh->Release(), 1u);
    EXPECT_EQ(fresh->Release(), 0u);
    EXPECT_EQ(destroyedCount, 1);
    // The two are the display's own and the fixture module's; the fresh object never fetched one.
    EXPECT_EQ(display.references, 2u) << "an object never attached releases no display";
}

// ---- AttachHost ----

TEST_F(ContestObject, AttachHostWithoutAScoreDisplayLeavesNoneAndSucceeds) {
    // A fetch that succeeds with no display and one that fails must end alike. The first pass
    // makes the module drop the display it holds, from 2 references to 1; the second starts with
    // none and must not release it again.
    const HRESULT fetchResults[] = {S_OK, E_FAIL};
    for (const HRESULT fetchResult : fetchResults) {
        SCOPED_TRACE(testing::Message() << "GetScoreDisplay returns " << Hr{fetchResult});
        fake_karvcore::Get().scoreDisplay = nullptr;
        fake_karvcore::Get().result = fetchResult;
        EXPECT_HR(S_OK, module->AttachHost(&hostLog));
        EXPECT_EQ(module->scoreDisplay, nullptr);
        EXPECT_EQ(display.references, 1u) << "the display held before is let go";
    }
    // After both passes the module has no display, so this covers scoring with the pointer at
    // null: the total still rises to 1 and nothing is sent.
    TestQso qso("ABC", 0);
    module->ResetScore();
    EXPECT_HR(S_OK, module->AddQso(qso.record())) << "scoring goes on without a display";
    EXPECT_EQ(module->multTotal, 1);
    EXPECT_TRUE(display.TakeCalls().empty());
}

// Logs its reference changes into a log shared with another display, so the order shows.
class OrderedDisplay final : public CountingUnknown<IScoreDisplay> {
public:
    OrderedDisplay(const char* name, Calls& log) : name(name), log(log) {}
    // Writes its entry before the count changes, then leaves the counting to the base class, so
    // the log shows the order of the calls themselves.
    ULONG STDMETHODCALLTYPE AddRef() override {
        log.push_back(name + " AddRef");
        return CountingUnknown::AddRef();
    }
    ULONG STDMETHODCALLTYPE Release() override {
        log.push_back(name + " Release");
        return CountingUnknown::Release();
    }
    // The display methods stay silent, which keeps the log down to reference changes.
    HRESULT STDMETHODCALLTYPE DisplaySlot3() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DisplaySlot4() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AddToBandRow(std::int32_t, std::int32_t, const std::int16_t*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DisplaySlot6() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetColumnTitle(std::int32_t, const char*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetScore(std::int32_t) override { return S_OK; }

    const std::string name;
    // A reference to the test's vector, so both displays append to one list. The vector has to
    // outlive them, hence its declaration ahead of them in the test.
    Calls& log;
};

TEST_F(ContestObject, SecondAttachHostFetchesTheNewDisplayBeforeReleasingTheOld) {
    Calls log;
    OrderedDisplay first("first", log), second("second", log);
    fake_karvcore::Get().scoreDisplay = &first;
    module->AttachHost(&hostLog);
    EXPECT_EQ(display.references, 1u);
    fake_karvcore::Get().scoreDisplay = &second;
    // Drops the entries of the first attach, leaving just those of the switch from `first` to
    // `second`.
    log.clear();
    EXPECT_HR(S_OK, module->AttachHost(&hostLog));
    EXPECT_EQ(log, (Calls{"second AddRef", "first Release"}));
    EXPECT_EQ(module->scoreDisplay, &second);
    EXPECT_EQ(first.references, 1u);
    EXPECT_EQ(second.references, 2u);

    // The same display handed out again: still exactly one reference held.
    EXPECT_HR(S_OK, module->AttachHost(&hostLog));
    // Taking before releasing matters most here: the count goes from 2 to 3 and back. The opposite
    // order would dip first, and could destroy a display that had no other holder.
    EXPECT_EQ(second.references, 2u);

    // Released here because `first` and `second` are locals that are gone by the time TearDown
    // runs. The null pointer then makes TearDown skip its own release.
    module->Release();
    module = nullptr;
    EXPECT_EQ(second.references, 1u) << "destruction releases the one it holds";
    EXPECT_EQ(display.references, 1u);
    EXPECT_EQ(destroyedCount, 1);
}

// ---- Aggregation at construction ----

TEST_F(ContestObject, AnOuterUnknownAnswersIUnknownAndIsNeverReleased) {
    CountingUnknown<> outer;
    ContestModule* inner = CreateContestObject(kContestClassIndex, &outer, CountDestroyed);
    ASSERT_NE(inner, nullptr);
    inner->AddRef();
    void* unknown = nullptr;
    EXPECT_HR(S_OK, inner->QueryInterface(IID_IUnknown, &unknown));
    EXPECT_EQ(unknown, static_cast<IUnknown*>(&outer));
    // The outer object starts at 1 and the query adds one there, while the inner count stays at
    // the 1 taken by AddRef above.
    EXPECT_EQ(outer.references, 2u) << "the reference goes to the outer object";
    EXPECT_EQ(inner->referenceCount, 1);
    void* report = nullptr;
    EXPECT_HR(S_OK, inner->QueryInterface(IID_IContestReport, &report));
    EXPECT_EQ(inner->referenceCount, 2) << "tear-offs count on the inner object";
    static_cast<IUnknown*>(report)->Release();
    // Gives back the reference that the IUnknown query placed on the outer object, so the last
    // check starts from its initial 1.
    outer.Release();
    EXPECT_EQ(inner->Release(), 0u);
    // An aggregated object keeps its outer pointer uncounted: the outer already owns the inner,
    // and a reference back would form a cycle in which neither could reach zero.
    EXPECT_EQ(outer.references, 1u) << "destruction leaves the outer object alone";
    EXPECT_EQ(destroyedCount, 1);
}

}  // namespace
