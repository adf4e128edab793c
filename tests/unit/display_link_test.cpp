// The link to the multiplier display server: opening it step by step, what scoring tells the
// window, what the source answers, and who releases what when the contest object goes away.
#include "display/mult_display_source.h"
#include "host/guids.h"
#include "module/exports.h"
#include "platform/object_allocation.h"
#include "tests/fakes/contest_fixture.h"
#include "tests/fakes/fake_display_server.h"
#include "tests/support/hresult.h"
#include "tests/support/vtable_call.h"

#include <deque>
#include <memory>
#include <string>

namespace {

// Slots count from 0 and the three IUnknown methods take 0 to 2, so the source's own methods start
// at 3.
constexpr int kShowMultDisplaySlot = 8;
constexpr int kGetItemStateSlot = 3, kGetItemTextSlot = 4, kSourceSlot5 = 5, kSourceSlot6 = 6;

// The calls of a first show with no contacts scored. The AddRef is the source taking its own hold
// on the window. Entry 5 is the item count, which other tests replace or inspect by that index, so
// a call added before it means changing them too.
const ServerCalls kFirstShow = {
    "CLSIDFromProgID(karvel.multdisp)",
    "CoCreateInstance(ctx 7, IID_IMultDisplayManager)",
    "CreateDisplay(1,0,IID_IMultDisplayWindow)",
    "SetTitle(Callsigns)",
    "window.AddRef",
    "SetItemCount(0)",
    "Slot5(1)",
    "SetSource",
    "manager.Slot4",
};

// Joins the contest object to a fake display server that records the calls it receives. Tests
// usually empty the record with TakeCalls before the step they examine, so that the next
// comparison sees that step alone.
class DisplayLink : public ContestFixture {
protected:
    // The order matters: an allocation failure a test has armed is disarmed first, then the base
    // tears down, then the window gives up any source it kept. Only after that should the test's
    // own reference be the single one left on window and manager.
    void TearDown() override {
        allocationSeam.failAt = -1;
        ContestFixture::TearDown();
        server.window.ReleaseSource();
        EXPECT_EQ(server.window.references, 1) << "window references unbalanced";
        EXPECT_EQ(server.manager.references, 1) << "manager references unbalanced";
    }

    // Through IContest position 8, as the host calls it.
    HRESULT Show() { return CallSlot<HRESULT>(static_cast<IContest*>(module), kShowMultDisplaySlot, 0xCDCDCDCDu); }

    // The records stay owned by the fixture, so the returned pointer remains usable for a later
    // RemoveQso, and tests can also reach a record by its order of creation.
    QsoRecord* Qso(const char* call) {
        qsos.push_back(std::make_unique<TestQso>(call, 1));
        return qsos.back()->record();
    }
    QsoRecord* Work(const char* call) {
        QsoRecord* qso = Qso(call);
        module->AddQso(qso);
        return qso;
    }
    // Clears the pointer after the release, because the object is expected to be gone and must not
    // be used again. Source() reads through it and cannot be called afterwards.
    void DestroyModule() {
        module->Release();
        module = nullptr;
    }

    // Null until a show has managed to create the source.
    IMultDisplaySource* Source() { return module->displaySource; }
    HRESULT ItemState(IMultDisplaySource* source, std::uint32_t index) {
        return CallSlot<HRESULT>(source, kGetItemStateSlot, index, 0xCDCDCDCDu);
    }
    // Expects S_OK whatever the index, since an item outside the table is answered with an empty
    // string and not with an error. The pointer is handed back as received so that a caller can
    // compare addresses.
    const char* ItemText(IMultDisplaySource* source, std::uint32_t index) {
        const char* text = nullptr;
        EXPECT_HR(S_OK, CallSlot<HRESULT>(source, kGetItemTextSlot, index, &text));
        return text;
    }

    FakeDisplayServer server;
    std::deque<std::unique_ptr<TestQso>> qsos;
};

// The parameter says whether the fake window holds a reference to the source it is given; the
// sequence of calls must be the same either way.
class FirstShow : public DisplayLink, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstShow, OpensManagerWindowAndSourceInOrder) {
    const bool keepsSource = GetParam();
    server.window.keepsSource = keepsSource;
    EXPECT_HR(S_OK, Show());
    EXPECT_EQ(server.TakeCalls(), kFirstShow);
    ASSERT_NE(Source(), nullptr);
    // The module holds one reference, so the count is 1, or 2 when the window keeps the source as
    // well.
    EXPECT_EQ(module->displaySource->referenceCount, keepsSource ? 2 : 1) << "1 + the window's references";
    EXPECT_EQ(module->displaySource->window, &server.window);
    EXPECT_EQ(server.window.references, 3) << "the test's, the module's and the source's";
    // One reference is the test's and one the module's; unlike the window, the manager is not held
    // by the source.
    EXPECT_EQ(server.manager.references, 2);
    EXPECT_EQ(server.window.source, keepsSource ? Source() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Window, FirstShow, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "KeepsSource" : "KeepsNoSource");
});

// Once the link is complete, a show makes a single call to the manager and creates or sets nothing
// again.
TEST_F(DisplayLink, LaterShowsOnlyRaiseTheWindow) {
    Show();
    server.TakeCalls();
    for (int n = 0; n < 2; ++n) {
        EXPECT_HR(S_OK, Show());
        EXPECT_EQ(server.TakeCalls(), ServerCalls{"manager.Slot4"});
    }
}

// One way for the server to be unreachable: a switch that breaks or repairs the fake, and the
// calls a show gets through before it gives up.
struct UnreachableServer {
    const char* name;
    void (*setBroken)(FakeDisplayServer& server, bool broken);
    ServerCalls failedShow;
};

void PrintTo(const UnreachableServer& server, std::ostream* out) { *out << server.name; }

class ServerOutOfReach : public DisplayLink, public ::testing::WithParamInterface<UnreachableServer> {};

// A failed show still reports success to the host and leaves nothing behind. Both attempts must
// make the same calls, which proves that the failure is not remembered, and the show after the
// repair opens everything from the start.
TEST_P(ServerOutOfReach, ShowsNothingAndTriesAgainNextTime) {
    GetParam().setBroken(server, true);
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_HR(S_OK, Show());
        EXPECT_EQ(server.TakeCalls(), GetParam().failedShow) << "attempt " << attempt;
        EXPECT_EQ(module->displayManager, nullptr);
        EXPECT_EQ(server.manager.references, 1);
    }
    Work("K1ABC");
    EXPECT_TRUE(server.TakeCalls().empty()) << "no display, no notification";

    GetParam().setBroken(server, false);
    EXPECT_HR(S_OK, Show());
    auto opened = kFirstShow;
    // K1ABC was worked while there was no display, so the window opens with one item where the
    // plain first show has none.
    opened[5] = "SetItemCount(1)";
    EXPECT_EQ(server.TakeCalls(), opened);
}

INSTANTIATE_TEST_SUITE_P(
    Failure, ServerOutOfReach,
    ::testing::Values(UnreachableServer{"ProgIdNotRegistered",
                                        [](FakeDisplayServer& s, bool broken) { s.progIdRegistered = !broken; },
                                        {"CLSIDFromProgID(karvel.multdisp)"}},
                      UnreachableServer{
                          "CoCreateInstanceFailing",
                          [](FakeDisplayServer& s, bool broken) { s.createResult = broken ? E_FAIL : S_OK; },
                          {"CLSIDFromProgID(karvel.multdisp)", "CoCreateInstance(ctx 7, IID_IMultDisplayManager)"}}),
    [](const ::testing::TestParamInfo<UnreachableServer>& info) { return std::string(info.param.name); });

// Unlike an unreachable server, a manager that gives no window is held on to, and later shows only
// make the manager call. Scoring has no window to notify and stays silent.
TEST_F(DisplayLink, ManagerWithoutWindowIsKeptAndOnlyRaised) {
    server.manager.givesWindow = false;
    EXPECT_HR(S_OK, Show());
    EXPECT_EQ(server.TakeCalls(),
              (ServerCalls{"CLSIDFromProgID(karvel.multdisp)", "CoCreateInstance(ctx 7, IID_IMultDisplayManager)",
                           "CreateDisplay(1,0,IID_IMultDisplayWindow)", "manager.Slot4"}));
    server.manager.givesWindow = true;  // CreateDisplay is not asked again, even when it would work
    for (int n = 0; n < 2; ++n) {
        EXPECT_HR(S_OK, Show());
        EXPECT_EQ(server.TakeCalls(), ServerCalls{"manager.Slot4"});
    }
    Work("K1ABC");
    EXPECT_TRUE(server.TakeCalls().empty());
    EXPECT_EQ(module->displayWindow, nullptr);
    // The test's reference and the module's: the manager is kept although it produced no window.
    EXPECT_EQ(server.manager.references, 2);
}

TEST_F(DisplayLink, SourceThatCannotBeAllocatedIsTriedAgainWithTheTitle) {
    // Arms the failure for the next allocation counted, so it has to be set immediately before the
    // show. It is not reset for the second show, because the counter has moved past it by then.
    allocationSeam.failAt = allocationSeam.allocations;
    EXPECT_HR(S_OK, Show());
    EXPECT_EQ(server.TakeCalls(),
              (ServerCalls{"CLSIDFromProgID(karvel.multdisp)", "CoCreateInstance(ctx 7, IID_IMultDisplayManager)",
                           "CreateDisplay(1,0,IID_IMultDisplayWindow)", "SetTitle(Callsigns)", "manager.Slot4"}));
    EXPECT_EQ(Source(), nullptr);
    EXPECT_EQ(server.window.references, 2) << "only the module's reference";
    Work("K1ABC");
    EXPECT_TRUE(server.TakeCalls().empty()) << "no source, no notification";

    // Manager and window are already held, so the second show resumes at the title. The count is 1
    // because K1ABC was worked in between.
    EXPECT_HR(S_OK, Show());
    EXPECT_EQ(server.TakeCalls(), (ServerCalls{"SetTitle(Callsigns)", "window.AddRef", "SetItemCount(1)", "Slot5(1)",
                                               "SetSource", "manager.Slot4"}));
    EXPECT_NE(Source(), nullptr);
}

// Manager and window return failure codes here, yet the full opening sequence runs and later
// notifications are still sent.
TEST_F(DisplayLink, ResultsOfTheServerAreIgnored) {
    server.manager.result = E_FAIL;
    server.window.result = E_NOTIMPL;
    EXPECT_HR(S_OK, Show());
    EXPECT_EQ(server.TakeCalls(), kFirstShow);
    Work("K1ABC");
    EXPECT_EQ(server.TakeCalls(), (ServerCalls{"SetItemCount(1)", "UpdateItem(0)"}));
}

// Five keys when the display opens: AA, BB, DD, EE, FF.
class OpenDisplay : public DisplayLink {
protected:
    void SetUp() override {
        DisplayLink::SetUp();
        // Worked out of order on purpose: the table sorts its keys, so AA to FF take indexes 0 to
        // 4, while the stored contacts stay in working order with FF at 0, AA at 1 and DD at 2.
        for (const char* call : {"FF", "AA", "DD", "BB", "EE"}) Work(call);
        Show();
        ASSERT_EQ(Source(), module->displaySource);
        // Also empties the record of calls, so each test starts with only its own.
        const auto calls = server.TakeCalls();
        ASSERT_EQ(calls.size(), kFirstShow.size());
        EXPECT_EQ(calls[5], "SetItemCount(5)");
    }
};

TEST_F(OpenDisplay, MultiplierChangesTellTheWindowWhichItem) {
    // CC sorts in at index 2, between BB and DD. DD, EE and FF move up to 3, 4 and 5, and the
    // window is told of the new count before the item.
    Work("CC");
    EXPECT_EQ(server.TakeCalls(), (ServerCalls{"SetItemCount(6)", "UpdateItem(2)"})) << "count before item";
    Work("CC");
    EXPECT_TRUE(server.TakeCalls().empty()) << "a second QSO of a call changes no multiplier";

    QsoRecord* second = Work("DD");
    // Two contacts with DD exist at this point, so removing the newer one leaves the multiplier
    // standing and the window hears nothing.
    module->RemoveQso(second);
    EXPECT_TRUE(server.TakeCalls().empty()) << "DD still has a QSO";
    module->RemoveQso(qsos[2]->record());  // the first DD, now at index 3
    EXPECT_EQ(server.TakeCalls(), ServerCalls{"UpdateItem(3)"}) << "a lost multiplier keeps the count";

    // The key was left in place when its last contact went, so regaining it changes the state of
    // item 3 but not the number of items.
    Work("DD");
    EXPECT_EQ(server.TakeCalls(), ServerCalls{"UpdateItem(3)"}) << "the key is still in the table";
    Work("ZZ");
    EXPECT_EQ(server.TakeCalls(), (ServerCalls{"SetItemCount(7)", "UpdateItem(6)"}));
}

// The reset empties the table without telling the window, which goes on showing 5 items. N0 to N4
// fill indexes 0 to 4 within that count and cause only item updates; N5 makes six keys, and only
// then is a new count sent.
TEST_F(OpenDisplay, ResetLeavesTheWindowItsCountUntilTheTableOutgrowsIt) {
    module->ResetScore();
    EXPECT_TRUE(server.TakeCalls().empty());
    for (int n = 0; n < 5; ++n) {
        const std::string call = "N" + std::to_string(n);
        Work(call.c_str());
        EXPECT_EQ(server.TakeCalls(), ServerCalls{"UpdateItem(" + std::to_string(n) + ")"}) << call;
    }
    // The window may still ask for an item the table no longer reaches, and gets "not worked" and
    // an empty text.
    EXPECT_HR(S_FALSE, ItemState(Source(), 5)) << "beyond the table after the reset";
    EXPECT_STREQ(ItemText(Source(), 5), "");
    Work("N5");
    EXPECT_EQ(server.TakeCalls(), (ServerCalls{"SetItemCount(6)", "UpdateItem(5)"}));
}

TEST_F(OpenDisplay, SourceAnswersFromTheTable) {
    // FF keeps its key but loses its contact, which is why index 4 below answers S_FALSE and still
    // returns its text.
    module->RemoveQso(qsos[0]->record());  // FF, index 4, has no QSO left
    server.TakeCalls();
    const std::int32_t keyCount = module->multTable.keyCount;
    struct Case {
        std::uint32_t index;
        HRESULT state;
        const char* text;
    } cases[] = {
        {0, S_OK, "AA"},
        {3, S_OK, "EE"},
        {4, S_FALSE, "FF"},
        {static_cast<std::uint32_t>(-1), S_FALSE, ""},
        {static_cast<std::uint32_t>(keyCount), S_FALSE, ""},
        {0x7FFF0001u, S_OK, "BB"},  // only the low 16 bits are the index
        {0xFFFF0002u, S_OK, "DD"},
        {0x0001FFFFu, S_FALSE, ""},  // -1 in the low half
        {0x00000100u, S_FALSE, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "index 0x" << std::hex << c.index);
        EXPECT_HR(c.state, ItemState(Source(), c.index));
        const char* text = ItemText(Source(), c.index);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.text);
        // Repeats the narrowing the source is expected to do: the low 16 bits, read as signed.
        // 0xFFFF0002 becomes 2, 0x0001FFFF becomes -1, and 0x100 stays 256, beyond the five keys.
        const auto item = static_cast<std::int16_t>(c.index);
        if (item >= 0 && item < keyCount) {
            EXPECT_EQ(text, module->multTable.keys[item]) << "points into the table, not at a copy";
        }
    }
    EXPECT_TRUE(server.TakeCalls().empty());
}

TEST_F(OpenDisplay, SourceAnswersOnlyItsOwnInterfaces) {
    IMultDisplaySource* const source = Source();
    for (const IID* iid : {&IID_IUnknown, &IID_IMultDisplaySource}) {
        void* answer = nullptr;
        EXPECT_HR(S_OK, source->QueryInterface(*iid, &answer));
        EXPECT_EQ(answer, source);
        // A successful query adds a reference, from 1 to 2, and the release below takes it back
        // before the next interface is tried.
        EXPECT_EQ(module->displaySource->referenceCount, 2);
        EXPECT_EQ(source->Release(), 1u);
    }
    for (const IID* iid : {&IID_IMultDisplayWindow, &IID_IContest, &IID_IPersistStorage}) {
        // Starts out non-null so that the test can tell whether a refused query really clears the
        // result.
        void* answer = source;
        EXPECT_HR(E_NOINTERFACE, source->QueryInterface(*iid, &answer));
        EXPECT_EQ(answer, nullptr);
        EXPECT_EQ(module->displaySource->referenceCount, 1);
    }
    EXPECT_EQ(CallSlot<ULONG>(source, 1), 2u) << "AddRef at position 1";
    EXPECT_EQ(CallSlot<ULONG>(source, 2), 1u) << "Release at position 2";
}

TEST_F(OpenDisplay, SourcePositionsFiveAndSixAnswerNotImplemented) {
    // 77 is neither of the expected results, so the checks prove that both methods write their
    // output even though they return an error.
    std::int16_t shortValue = 77;
    EXPECT_HR(E_NOTIMPL, CallSlot<HRESULT>(Source(), kSourceSlot5, 0xCDCDCDCDu, &shortValue));
    EXPECT_EQ(shortValue, -1);
    std::int32_t longValue = 77;
    EXPECT_HR(E_NOTIMPL, CallSlot<HRESULT>(Source(), kSourceSlot6, 0xCDCDCDCDu, &longValue));
    EXPECT_EQ(longValue, 0);
    EXPECT_TRUE(server.TakeCalls().empty());
}

// One state the link can be in when the contest object dies, how to bring it about, and the exact
// release calls that must follow.
struct LinkState {
    const char* name;
    void (*reach)(FakeDisplayServer& server);  // then ShowMultDisplay, unless NULL
    ServerCalls releasedAtDestruction;
};

void PrintTo(const LinkState& state, std::ostream* out) { *out << state.name; }

class DestructionIn : public DisplayLink, public ::testing::WithParamInterface<LinkState> {};

TEST_P(DestructionIn, ReleasesWhatTheStateHolds) {
    if (GetParam().reach != nullptr) {
        // Has to run before the show, since it sets how the fakes or the allocator behave while
        // the link is being opened.
        GetParam().reach(server);
        Show();
    }
    server.TakeCalls();
    DestroyModule();
    EXPECT_EQ(server.TakeCalls(), GetParam().releasedAtDestruction);
    EXPECT_EQ(server.window.references, 1);
    EXPECT_EQ(server.manager.references, 1);
}

// Each state releases only what it obtained: nothing when closed, the manager alone without a
// window, and a single window release when no source was there to hold a second reference.
INSTANTIATE_TEST_SUITE_P(
    State, DestructionIn,
    ::testing::Values(
        LinkState{"Closed", nullptr, {}},
        LinkState{"ClosedAfterUnregisteredProgId", [](FakeDisplayServer& s) { s.progIdRegistered = false; }, {}},
        LinkState{
            "ManagerWithoutWindow", [](FakeDisplayServer& s) { s.manager.givesWindow = false; }, {"manager.Release"}},
        LinkState{"WindowWithoutSource",
                  [](FakeDisplayServer&) { allocationSeam.failAt = allocationSeam.allocations; },
                  {"manager.Release", "window.Release"}},
        // The source's reference first, then the manager, then the module's own.
        LinkState{"Open", [](FakeDisplayServer&) {}, {"window.Release", "manager.Release", "window.Release"}}),
    [](const ::testing::TestParamInfo<LinkState>& info) { return std::string(info.param.name); });

TEST_F(DisplayLink, SourceKeptByTheWindowOutlivesItsModule) {
    server.window.keepsSource = true;
    Work("AA");
    Show();
    // Taken from the window while the module still exists, because the module's pointer is cleared
    // before the source is used again.
    IMultDisplaySource* const source = server.window.source;
    ASSERT_EQ(source, Source());
    EXPECT_HR(S_OK, ItemState(source, 0));
    server.TakeCalls();

    DestroyModule();
    // Same order as for a source nobody else keeps: the source is detached from the window at
    // once, not when its last reference goes.
    EXPECT_EQ(server.TakeCalls(), (ServerCalls{"window.Release", "manager.Release", "window.Release"}));
    EXPECT_EQ(static_cast<MultDisplaySource*>(source)->referenceCount, 1) << "the module released its reference";
    EXPECT_EQ(static_cast<MultDisplaySource*>(source)->window, nullptr);
    // The table is gone with the module: the source must not read freed memory.
    EXPECT_HR(S_FALSE, ItemState(source, 0));
    EXPECT_STREQ(ItemText(source, 0), "");
    EXPECT_TRUE(server.TakeCalls().empty()) << "no call to a window it no longer has";
    // The source is an object of this module that is still alive, so the library must refuse to
    // unload until the window releases it.
    EXPECT_HR(S_FALSE, DllCanUnloadNow()) << "the server still holds our code";
    EXPECT_EQ(server.window.ReleaseSource(), 0u) << "the window's was the last reference";
    EXPECT_HR(S_OK, DllCanUnloadNow());
}

}  // namespace
